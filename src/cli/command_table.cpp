// The table of ornak-cli's commands and options; see command_table.h.

#include "cli/command_table.h"

#include <cstring>

namespace ornak::cli {

namespace {

// The options of the commands that talk to the panel. Port is bit 2 and Device bit 3, so the mask
// is 4 + 8 = 12; report, fingerprint and ports leave it out.
constexpr std::uint32_t kLine = bit(Option::Port) | bit(Option::Device);

// clang-format off
const std::array<OptionSpec, 6> kOptions = {{
    {Option::Output, 'o', "output", "FILE", ValueKind::ConfigFile,
     "read: the configuration file to write; report: the\n"
     "PDF file"},
    {Option::Verify, '\0', "verify", nullptr, ValueKind::None,
     "write: read the panel back and compare it with what\n"
     "was written"},
    {Option::Port, '\0', "port", "N", ValueKind::Number,
     "the port number as the editor's Communication Setup\n"
     "stores it (default: the stored \"Comm Port\")"},
    {Option::Device, '\0', "device", "PATH", ValueKind::Device,
     "the serial device to open (/dev/ttyUSB0, COM3),\n"
     "whatever device the port number names"},
    {Option::Address, '\0', "address", "A", ValueKind::Address,
     "the panel's current bus address, 0 to 255 (default:\n"
     "the file's current address; 1 for change-address)"},
    {Option::Json, '\0', "json", nullptr, ValueKind::None,
     "print the result as one JSON object on standard\n"
     "output"},
}};

// Rows must stand in the order of enum Command, since commandSpec uses the value as an index; help
// and completion lists made from the table follow the same order. The array size must grow with
// the rows: one too large would leave a last row with a null name, which findCommand would hand to
// strcmp. The option masks add up by bit: read has Output 1 + kLine 12 = 13, write has Verify 2 +
// 12 + Address 16 = 30. A command without Output in its mask has ValueKind::None and no
// description for it.
const std::array<CommandSpec, 7> kCommands = {{
    {Command::Read, "read", "[-o FILE]", nullptr, ValueKind::None,
     bit(Option::Output) | kLine, ValueKind::ConfigFile, "the configuration file to write",
     "read the panel into a configuration file (standard output\n"
     "when no FILE is given)",
     "Read the configuration of the panel at the current address, apply it as the\n"
     "editor applies a read, and write it as a configuration file: to FILE, or to\n"
     "standard output when no FILE is given."},
    {Command::Write, "write", "FILE [--verify]", "FILE", ValueKind::ConfigFile,
     bit(Option::Verify) | kLine | bit(Option::Address), ValueKind::None, nullptr,
     "write a configuration file to the panel; with --verify read\n"
     "it back and compare it with what was written",
     "Write the configuration file FILE to the panel at its current address (the\n"
     "file's, or --address). With --verify the panel is read back and compared,\n"
     "setting by setting, with what was written."},
    {Command::Compare, "compare", "FILE", "FILE", ValueKind::ConfigFile, kLine,
     ValueKind::None, nullptr,
     "read the panel without applying it and list how it differs\n"
     "from the file",
     "Read the panel without applying the reply and list each setting in which it\n"
     "differs from the configuration file FILE, with both fingerprints."},
    {Command::ChangeAddress, "change-address", "NEW", "NEW", ValueKind::Address,
     kLine | bit(Option::Address), ValueKind::None, nullptr,
     "give the panel at the current address the bus address NEW",
     "Give the panel at the current address (--address, default 1) the bus\n"
     "address NEW, 0 to 255."},
    {Command::Report, "report", "FILE -o OUT.pdf", "FILE", ValueKind::ConfigFile,
     bit(Option::Output) | bit(Option::Address), ValueKind::PdfFile, "the PDF file to write",
     "the commissioning report of a configuration file",
     "Write the commissioning report of the configuration file FILE as a PDF, with\n"
     "the site and engineer last given in the editor's \"Export Report\"."},
    {Command::Fingerprint, "fingerprint", "FILE", "FILE", ValueKind::ConfigFile,
     bit(Option::Address), ValueKind::None, nullptr,
     "the fingerprint of the configuration a write of FILE sends",
     "Print the fingerprint of what a write of the configuration file FILE gives\n"
     "the panel: the CRC-16 of the 112 bytes written, as four hex digits."},
    {Command::Ports, "ports", "", nullptr, ValueKind::None, 0, ValueKind::None, nullptr,
     "the serial ports of this computer",
     "List the serial ports of this computer: device, description and stable path."},
}};
// clang-format on

}  // namespace

// Both tables are constants of static storage holding pointers to literals, so references to them
// and to their rows can be kept for the whole run.
const std::array<OptionSpec, 6>& optionTable() {
    return kOptions;
}

const std::array<CommandSpec, 7>& commandTable() {
    return kCommands;
}

// Indexes without a search or a range check, so kOptions must follow the order of enum Option:
// Option::Port is 2 and picks the third row. A new enumerator needs its row at the same position.
const OptionSpec& optionSpec(Option option) {
    return kOptions[static_cast<std::size_t>(option)];
}

// Relies on the row order of kCommands in the same way: Command::Report is 4 and picks the fifth
// row.
const CommandSpec& commandSpec(Command command) {
    return kCommands[static_cast<std::size_t>(command)];
}

// The word must not be null. It has to match a whole name in the same case: "Read" or "rea" finds
// nothing. "help" has no row either, so a caller has to test for kHelpCommand itself.
const CommandSpec* findCommand(const char* word) {
    for (const CommandSpec& spec : kCommands) {
        if (std::strcmp(word, spec.name) == 0) {
            return &spec;
        }
    }
    return nullptr;
}

// The common option is tested apart because no row's mask contains it: ports has the mask 0 and
// still takes --json. For the rest the mask decides: compare has 12, so Verify (2) and Address
// (16) both give 0 and are refused, while Device (8) is accepted.
bool takesOption(const CommandSpec& command, Option option) {
    return option == kCommonOption || (command.options & bit(option)) != 0;
}

}  // namespace ornak::cli
