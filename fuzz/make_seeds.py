#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a meaningful case in the input layout that its target's entry function describes:
real frames and replies, the default read reply, the address and port texts that users type.
Run it again after changing a target's input layout; scripts/run-fuzz never writes here.
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return bytes([crc & 0xFF, crc >> 8])


# Read data R1..R113 of a new configuration: all bitmap bits set, auto-ack off with "1",
# 250 ms, 16 points, filler, delays 0, ringback off with "1", two bytes not interpreted.
DEFAULT_R = bytes([0xFF] * 40 + [0xF0, 1, 25, 16, 0xF0] + [0] * 64 + [0, 1, 0, 0])
assert len(DEFAULT_R) == 113


def with_r(r, **changes):
    """Read data with bytes Rk (k counted from 1) replaced: with_r(r, R42=240)."""
    out = bytearray(r)
    for name, value in changes.items():
        out[int(name[1:]) - 1] = value
    return bytes(out)


def read_reply(address, r):
    """117 bytes: address, function 0x20, count 0x71, R1..R113, one byte not examined."""
    return bytes([address, 0x20, 0x71]) + r + b"\x00"


def write_ack(address, function=0x21):
    head = bytes([address, function])
    return head + crc16(head)


def seeds_unpack():
    mixed = bytes([0xA5, 0x5A] * 20) + bytes([0x0F, 15, 100, 64, 0xF0]) + bytes(range(13)) * 4
    mixed += bytes(range(12)) + bytes([1, 120, 0, 0])
    assert len(mixed) == 113
    # A starting configuration that differs from the defaults everywhere the read may leave it.
    start = bytes([0x1F, 12] * 64) + bytes([6, 7, 3, 239, 119, 5]) + b"9\x0012.5"
    return {
        "default_reply": bytes([1]) + DEFAULT_R,
        "autoack_on_240": bytes([1]) + with_r(DEFAULT_R, R41=0x0F, R42=240),
        "autoack_on_code_zero_ringback_on_code_zero": bytes([7])
        + with_r(DEFAULT_R, R41=0x0F, R42=0, R110=1, R111=0),
        "out_of_range_bytes": bytes([255])
        + with_r(DEFAULT_R, R41=0x55, R43=13, R44=17, R46=13, R47=0xFF, R110=7, R111=121),
        "mixed_reply_from_nondefault_start": bytes([247]) + mixed + start,
        "out_of_range_from_nondefault_start": bytes([0])
        + with_r(DEFAULT_R, R41=0x00, R42=250, R43=0, R44=0, R110=2, R111=200)
        + start,
    }


def seeds_address_text():
    block = DEFAULT_R[:45] + bytes([1]) + DEFAULT_R[45:111]
    assert len(block) == 112

    def case(current, new, run=b""):
        return current + b"\x00" + new + b"\x00" + bytes([len(run)]) + run + block

    return {
        "plain": case(b"1", b"2", write_ack(1)),
        "halves_to_even": case(b"12.5", b"13.5", write_ack(12)),
        "huge_exponent": case(b"1e999", b"-1"),
        "leading_number": case(b"7abc", b"", write_ack(7)),
        "out_of_range": case(b"256", b" 255", write_ack(0)),
        "blanks_and_fraction": case(b"  3 ", b"12.0", bytes([3, 0x22, 0, 0])),
        "exponents": case(b"1e2", b"2.5e1", bytes([100, 0x21, 0, 0, 0])),
    }


def seeds_port_text():
    def case(text, key=b"", device=b""):
        return text + b"\x00" + key + b"\x00" + device

    return {
        "one": case(b"1"),
        "mapped": case(b"12", b"12", b"/dev/ttyUSB0"),
        "blanks": case(b" 3 ", b"3", b""),
        "too_large": case(b"99999"),
        "limits": case(b"-32768", b"32767", b"/dev/ttyACM0"),
        "signed": case(b"+7", b"-1", b"x"),
        "not_a_number": case(b"Com5", b"abc"),
        "zero": case(b"0", b"0", b"/dev/null"),
    }


def seeds_input_value():
    def text(t):
        return b"\x00" + t

    def small(n):  # number n from -2 to 2
        return b"\x80" + (n + 2).to_bytes(8, "big")

    def full(n):
        return b"\xc0" + (n % 2**64).to_bytes(8, "big")

    return {
        "upper": text(b"NO"),
        "lower": text(b"single"),
        "mixed_case": text(b"Single"),
        "indicator": text(b"INDICATOR"),
        "digit_text": text(b"1"),
        "one": small(1),
        "zero": small(0),
        "two": full(2),
        "minus_one": full(-1),
        "one_in_high_bits": full(1 + 2**32),
    }


def seeds_link_receive():
    reply = read_reply(1, DEFAULT_R)
    assert len(reply) == 117
    tick = b"\xc0"
    read, compare, write, verified_write, change = b"\xe0", b"\xe6", b"\xe8", b"\xee", b"\xf0"

    def run4(data):
        assert len(data) == 4
        return b"\x00" + data

    def run117(data):
        assert len(data) == 117
        return b"\x40" + data

    def run_n(data):
        assert len(data) < 256
        return b"\xa0" + bytes([len(data)]) + data

    # setup byte: bits 0-1 state (0 idle, 1 read, 2 write, 3 verified write), bits 2-4 address
    # text index ("1", "7", "255", "12.5", " 3 ", "0", "300", "abc"), bit 7 boxes let events through.
    return {
        "idle_drops_replies": b"\x00\x00\x00" + run4(write_ack(1)) + run117(reply),
        "read_default_reply": b"\x01\x00\x00" + run117(reply),
        "read_reply_from_other_address": b"\x01\x00\x03" + run117(read_reply(9, DEFAULT_R)),
        "read_split_reply_times_out": b"\x01\x00\x00"
        + run_n(reply[:60])
        + run_n(reply[60:])
        + tick * 4,
        "read_116_and_118_bytes": b"\x01\x00\x00" + run_n(reply[:116]) + run_n(reply + b"\x00")
        + tick * 4,
        "write_ack": b"\x02\x00\x00" + run4(write_ack(1)),
        "write_ack_per_frame_times_out": b"\x02\x00\x00" + run_n(write_ack(1) * 3) + tick * 3,
        "write_ack_other_address_and_function": b"\x02\x00\x00"
        + run4(write_ack(2))
        + run4(write_ack(1, 0x22))
        + tick * 3,
        "write_refused_no_time": b"\x02\x00\x01" + tick * 3,
        "write_to_fractional_address": b"\x0e\x00\x00" + run4(write_ack(12)) + tick * 3,
        "change_address_then_write": b"\x00\x01\x00" + change + write + run4(write_ack(7)),
        "read_during_write": b"\x02\x00\x00" + read + run4(write_ack(1)) + run117(reply),
        # A verified write: the acknowledge starts the read-back, whose reply is judged (equal
        # or not by its first byte) or never comes.
        "verified_write_read_back": b"\x03\x00\x00" + run4(write_ack(1)) + run117(reply),
        "verified_write_read_back_differs": b"\x03\x00\x00"
        + run4(write_ack(1))
        + run117(read_reply(1, with_r(DEFAULT_R, R1=0x00))),
        "verified_write_no_read_back": b"\x03\x00\x00" + run4(write_ack(1)) + tick * 4,
        "read_during_read_back": b"\x03\x00\x00" + run4(write_ack(1)) + read + run117(reply),
        "write_during_read_back": b"\x03\x00\x00"
        + run4(write_ack(1))
        + write
        + verified_write
        + run117(reply),
        "compare_with_panel": b"\x00\x00\x00" + compare + run117(read_reply(9, DEFAULT_R)),
        "compare_times_out_then_read": b"\x00\x00\x00" + compare + tick * 4 + read + run117(reply),
        # The failure box lets a matching reply and more ticks through; a count byte after each
        # box's event says how many events that box lets through (the reply's own box: none).
        "ack_while_fail_box_open": b"\x82\x00\x00"
        + tick * 3
        + b"\x03"
        + run4(write_ack(1))
        + b"\x00"
        + tick * 2,
        "reply_while_fail_box_open": b"\x81\x00\x00"
        + tick * 4
        + b"\x02"
        + run117(reply)
        + b"\x00"
        + tick,
        # While the VERIFY FAIL box of one verified write is open, a second verified write is
        # acknowledged, read back and judged: each judgement stands for its own read-back.
        "second_verified_write_while_fail_box_open": b"\x83\x00\x00"
        + run4(write_ack(1))
        + run117(read_reply(1, with_r(DEFAULT_R, R1=0x00)))
        + b"\x03"
        + verified_write
        + run4(write_ack(1))
        + run117(reply)
        + b"\x00",
    }


# The input delays as the files write them, index 0 to 12.
DELAYS = ["0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8", "2", "2.2", "2.4"]


def default_input_line(n, delay="0", mode="ALARM", use="SINGLE"):
    return ('{"input": %d, "contact": "NO", "reset": "MANUAL", "sounder": "BUZZER", '
            '"use": "%s", "mode": "%s", "delay": %s}' % (n, use, mode, delay))


def config_file(head=None, inputs=None, tail=""):
    """A configuration file in the writer's layout; head replaces panel-wide lines by key."""
    fields = {
        "format": '"ORNAK-01 configuration"',
        "version": "1",
        "pointCount": "16",
        "flashRateMs": "250",
        "autoAcknowledge": '{"enabled": false, "seconds": 1}',
        "ringback": '{"enabled": false, "minutes": 1}',
        "currentAddress": '"1"',
        "newAddress": '"1"',
        "commonDelay": "0",
    }
    fields.update(head or {})
    lines = ['  "%s": %s,' % (k, v) for k, v in fields.items() if v is not None]
    rows = inputs or [default_input_line(n) for n in range(1, 65)]
    text = "{\n" + "\n".join(lines) + '\n  "inputs": [\n'
    text += ",\n".join("    " + r for r in rows) + "\n  ]" + tail + "\n}\n"
    return text.encode()


def seeds_config_file():
    varied = [default_input_line(n, delay="null" if n == 10 else DELAYS[n % 13],
                                 mode="INDICATOR" if n % 7 == 0 else "ALARM",
                                 use="BOTH" if n % 5 == 0 else "SINGLE")
              for n in range(1, 65)]
    editor = (',\n  "editor": {\n    "secondLabelEnabled": false,\n    "ringbackText": "abc",\n'
              '    "inputs": [\n      {"input": 7, "sounderEnabled": true},\n'
              '      {"input": 10, "delayText": "1,3"}\n    ]\n  }')
    plain = config_file()
    return {
        "new_configuration": plain,
        "site_a": (HERE.parent / "docs" / "examples" / "site-a.ornak").read_bytes(),
        "nothing_selected_and_editor_states": config_file(
            {"autoAcknowledge": '{"enabled": true, "seconds": null}',
             "ringback": '{"enabled": false, "minutes": null}', "commonDelay": "null",
             "currentAddress": '"12.5"', "newAddress": '"\\u00fc\\"7"'},
            varied, editor),
        "hand_written_minimal": config_file({"newAddress": None, "commonDelay": None,
                                             "pointCount": "24.0"}),
        "newer_version": config_file({"version": "2"}),
        "delay_out_of_list": plain.replace(b'"delay": 0}', b'"delay": 1.3}', 1),
        "duplicate_field": config_file({"format": '"ORNAK-01 configuration",\n  "format": "x"'}),
        "cut_short": plain[:300],
        "byte_order_mark_and_unknown_field": b"\xef\xbb\xbf"
        + config_file({"comment": '{"by": ["me", 1, true, null]}'}),
    }


def inputs_csv(line_end=b"\r\n", rows=None):
    header = b"input,contact,reset,sounder,use,mode,delay"
    rows = rows or [b"%d,NO,MANUAL,BUZZER,SINGLE,ALARM,0" % n for n in range(1, 65)]
    return line_end.join([header] + rows) + line_end


def seeds_csv():
    varied = [b"%d,%s,%s,%s,%s,%s,%s" % (
        n, b"NC" if n % 2 else b"NO", b"AUTO" if n % 3 == 0 else b"MANUAL",
        b"BELL" if n % 4 == 0 else b"BUZZER", b"BOTH" if n % 5 == 0 else b"SINGLE",
        b"INDICATOR" if n % 7 == 0 else b"ALARM",
        b"" if n == 10 else DELAYS[n % 13].encode())
        for n in range(1, 65)]
    quoted = [b'"%d","NO","MANUAL","BUZZER","SINGLE","ALARM","0"' % n for n in range(1, 65)]
    plain = inputs_csv()
    return {
        "new_configuration": plain,
        "varied": inputs_csv(rows=varied),
        "lf_and_byte_order_mark": b"\xef\xbb\xbf" + inputs_csv(b"\n"),
        "quoted": inputs_csv(rows=quoted),
        "reversed_with_blank_lines": inputs_csv(rows=list(reversed(varied)) + [b""]),
        "newline_in_quotes": plain.replace(b"\r\n5,NO,", b'\r\n5,"N\r\nO",', 1),
        "missing_input": plain.replace(b"9,NO,MANUAL,BUZZER,SINGLE,ALARM,0\r\n", b"", 1),
        "unclosed_quote": plain.replace(b"\r\n6,NO,", b'\r\n6,"NO,', 1),
        "empty": b"",
    }


def seeds_frame_meaning():
    # setup byte: bit 0 received, bit 1 kept in part; the address text; a 00 byte; the bytes.
    def case(setup, address, data):
        return bytes([setup]) + address + b"\x00" + data

    request = bytes([0xAA, 0x20]) + crc16(bytes([0xAA, 0x20]))
    frame1 = bytes([1, 0x21, 0x2E]) + bytes([0xFF] * 40) + bytes([0xF0, 1, 25, 16, 0xF0, 1])
    change = bytes([1, 0x05, 0x00, 0x64, 0x00, 7])
    reply = read_reply(1, DEFAULT_R)
    reply = reply[:115] + crc16(reply[:115])
    return {
        "read_request": case(0, b"1", request),
        "write_frame_1": case(0, b"1", frame1 + crc16(frame1)),
        "address_change": case(0, b"1", change + crc16(change)),
        "write_ack": case(1, b"1", write_ack(1)),
        "write_ack_other_address": case(1, b"1", write_ack(2)),
        "write_ack_fractional_address": case(1, b"12.5", write_ack(12)),
        "read_reply": case(1, b"1", reply),
        "reply_116_bytes": case(1, b"1", reply[:116]),
        "acks_per_frame": case(1, b"1", write_ack(1) + write_ack(1, 0x22) + write_ack(1, 0x23)),
        "long_run_kept_in_part": case(3, b"1", reply[:40]),
    }


def main():
    targets = {
        "fuzz_unpack": seeds_unpack(),
        "fuzz_address_text": seeds_address_text(),
        "fuzz_port_text": seeds_port_text(),
        "fuzz_input_value": seeds_input_value(),
        "fuzz_link_receive": seeds_link_receive(),
        "fuzz_config_file": seeds_config_file(),
        "fuzz_csv": seeds_csv(),
        "fuzz_frame_meaning": seeds_frame_meaning(),
    }
    for target, seeds in targets.items():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in seeds.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
