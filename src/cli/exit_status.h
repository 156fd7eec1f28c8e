#pragma once
// ornak-cli's exit codes: what a script learns from the status of one command. The same
// numbers are listed in --help, the manual page and the README.

namespace ornak::cli {

enum class ExitStatus : int {
    Done = 0,         // the command did what was asked; a comparison found no difference
    Refused = 1,      // the configuration cannot be written ("Please Select Time Delay"), or has
                      // no fingerprint for that reason
    Usage = 2,        // a bad option or argument, a file that cannot be read or is no
                      // configuration, an output file that cannot be saved, a command not in
                      // this build
    NoAnswer = 3,     // the panel did not answer ("DOWNLOAD FAIL.", "UPLOAD FAIL.") or the
                      // verification failed ("VERIFY FAIL.")
    PortFailed = 4,   // the port could not be opened or written ("Invalid Port Number.")
    Differences = 5,  // compare: the panel holds other settings than the file
    // The result or a message could not be written to standard output or standard error (a
    // full disk); a command that failed otherwise keeps its own status.
    OutputFailed = 6,
};

constexpr int code(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace ornak::cli
