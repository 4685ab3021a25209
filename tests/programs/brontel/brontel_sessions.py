#!/usr/bin/env python3
"""brontel run from a shell: expression and main mode, the refusals, the
image cache, the loop through a pipe and at a pseudo-terminal typed as a
user would.

Usage: brontel_sessions.py PATH-TO-BRONTEL

Every run gets a package state of its own in a temporary folder, so nothing
outside it is touched. At the terminal, keys are typed only once the editor
has switched it to raw keys, and every session checks at its end that the
terminal's mode is as it was before.
"""

import os
import signal
import subprocess
import sys
import time

from brontel_world import Run_Cases, World, check
from pty_terminal import Terminal_Session

UP = b"\x1b[A"
CTRL_C, CTRL_D, CTRL_U = b"\x03", b"\x04", b"\x15"
TAB, ENTER = b"\t", b"\r"
PROMPT = b"Prelude> "
TOO_LONG = "the line is too long: a line holds at most 2000 bytes, so none of it was run\n"
BEYOND_LATIN_1 = "user input:1:%d: the character U+%04X is beyond Latin-1, and a line holds only Latin-1's characters\n"
# A line of 2,001 bytes: run cut at 2,000 it would give 12, not 30.
LONG_SUM = "0+" * 998 + "10+20"


def expect_run(world, arguments, status, stdout, stderr, stdin=b""):
    got = world.run(*arguments, stdin=stdin)
    check(got == (status, stdout, stderr),
          "brontel %s: got %r, expected %r" % (" ".join(arguments), got, (status, stdout, stderr)))


def shell_runs(world):
    cases = [
        (["-e", "1+1"], 0, "2\n", ""),
        (["-e", "length (filter even [1..10])"], 0, "5\n", ""),
        (["-e", "()"], 0, "", ""),
        (["-e", "head []"], 1, "", "Prelude.head: empty list\nbrontel: the expression failed\n"),
        (["-e", "1", "-m", "m.hs"], 2, "", "brontel: give an expression (-e) or a main (-m), not both (see --help)\n"),
        (["-m", "Missing.hs"], 1, "", None),
        (["-x"], 2, "", "brontel: unknown option -x (see --help)\n"),
        (["-c", "ten", "-e", "1"], 2, "", "brontel: option -c: 'ten' is not a number from 0 to 2147483647 (see --help)\n"),
    ]
    for arguments, status, stdout, stderr in cases:
        got = world.run(*arguments)
        check(got[0] == status and got[1] == stdout and (stderr is None or got[2] == stderr),
              "brontel %s: got %r" % (" ".join(arguments), got))
    # A syntax error is a diagnostic that names the text and its place: the
    # parenthesis at column 5.
    status, out, err = world.run("-e", "1 + ) 2")
    lines = err.splitlines()
    check(status == 1 and out == "" and lines[-1] == "brontel: the expression failed", "1 + ) 2: %r" % err)
    check(len(lines) == 2 and lines[0].startswith("user input:1:5: "), "1 + ) 2: the diagnostic %r" % err)
    # Text left after a whole expression is an error at its place, never dropped.
    for text, column in (("length [1,2] ]]", 14), ("3 )", 3), ('putStrLn "a" ; putStrLn "b"', 14)):
        status, out, err = world.run("-e", text)
        check((status, out, err) == (1, "", "user input:1:%d: unexpected text after the expression\n"
                                            "brontel: the expression failed\n" % column), "%s: %r" % (text, err))
    # At the end of the text too.
    status, out, err = world.run("-e", "1 +")
    lines = err.splitlines()
    check(status == 1 and out == "" and len(lines) == 2 and lines[0].startswith("user input:"), "1 +: %r" % err)
    # The help is the manifest's.
    status, out, err = world.run("--help")
    check(status == 0 and err == "", "--help: %r" % err)
    check(out.startswith("brontel: Brontel\nCompile and run Haskell with Brontel.\n"), "--help: %r" % out[:80])
    for option in ("-e, --expression TEXT", "-m, --main TEXT", "-d, --directory DIR", "-c, --core N",
                   "-r, --report", "--library DIR", "--state DIR"):
        check(option in out, "--help lacks %r" % option)


def main_runs(world):
    world.put("Shapes.hs", "module Shapes where\n"
                           "data Shape = Circle Int | Square Int deriving Show\n"
                           "area :: Shape -> Int\n"
                           "area (Circle r) = 3 * r * r\n"
                           "area (Square s) = s * s\n")
    world.put("Main.hs", "module Main where\n"
                         "import Shapes\n"
                         "main :: IO ()\n"
                         "main = do\n"
                         "  print (map area [Circle 2, Square 3])\n"
                         "  putStrLn (show (Square 4))\n")
    expected = "[12,9]\nSquare 4\n"
    expect_run(world, ["-m", "Main.hs"], 0, expected, "")
    cache = os.path.join(world.state, "cache")
    images = {}
    for module in ("Main", "Shapes"):
        names = os.listdir(os.path.join(cache, module))
        check(len(names) == 1 and names[0].endswith(".vrnx"), "the cache of %s holds %r" % (module, names))
        path = os.path.join(cache, module, names[0])
        images[path] = os.stat(path)
    # The library came with its images: the Prelude is not compiled here.
    check(not os.path.exists(os.path.join(cache, "Prelude")), "the Prelude was compiled and cached")
    # Again: the images are read, nothing is compiled, so nothing is written.
    expect_run(world, ["-m", "Main.hs"], 0, expected, "")
    for path, before in images.items():
        now = os.stat(path)
        check((now.st_ino, now.st_mtime_ns) == (before.st_ino, before.st_mtime_ns), "%s was written again" % path)
    check(sorted(os.listdir(cache)) == ["Main", "Shapes"], "the cache holds %r" % os.listdir(cache))
    # With -r the statistics follow main's output.
    status, out, err = world.run("-m", "Main.hs", "-r")
    check(status == 0 and err == "" and out.startswith(expected) and len(out) > len(expected) and
          "Core size: 131072" in out[len(expected):], "-r: %r %r" % (out, err))
    # A main that fails: what it wrote is sent before the failure is told,
    # and the streams carry only what was written; no line end is added.
    world.put("Boom.hs", "module Main where\nmain :: IO ()\nmain = putStr \"abc\" >> error \"boom\"\n")
    os.makedirs(os.path.join(world.folder, "sub"), exist_ok=True)
    os.replace(os.path.join(world.folder, "Boom.hs"), os.path.join(world.folder, "sub", "Main.hs"))
    expect_run(world, ["-m", "sub/Main.hs"], 1, "abc", "boom\nbrontel: sub/Main.hs failed\n")
    # A file gets the same bytes as a pipe.
    world.put("sub/Main.hs", "module Main where\nmain :: IO ()\nmain = putStr \"x\"\n")
    with open(os.path.join(world.top, "out.txt"), "wb") as out_file:
        done = subprocess.run(world.command("-m", "sub/Main.hs"), cwd=world.folder, stdout=out_file, timeout=300)
    with open(os.path.join(world.top, "out.txt"), "rb") as out_file:
        written = out_file.read()
    check(done.returncode == 0 and written == b"x", "putStr to a file: %r %r" % (done.returncode, written))
    # So it is when the machine runs out of memory, told with its figures
    # and a larger core to ask for.
    world.put("sub/Main.hs", "module Main where\nmain :: IO ()\n"
                             "main = putStr \"abc\" >> print (let xs = [1 .. 300000 :: Int] in length xs + sum xs)\n")
    status, out, err = world.run("-m", "sub/Main.hs")
    check(status == 1 and out == "abc" and
          err.startswith("brontel: out of memory: 131072 cells live of 131072; run with a larger core, such as "
                         "-c 524288 (the core is now 262144 cells)\n"),
          "a main out of memory: %r %r" % (out, err))


def pipe_runs(world):
    lines = b"1+1\n:type map\n1 + True\nhead \"\"\nputStr \"Name? \" >> getLine >>= putStrLn\nBob\n:quit\n"
    status, out, err = world.run(stdin=lines)
    check(status == 0 and err == "", "pipe: status %r, error %r" % (status, err))
    parts = out.split("Prelude> ")
    check(parts[0] == "" and len(parts) == 7, "pipe: %r" % out)
    check(parts[1] == "1+1\n2\n", "pipe: %r" % parts[1])
    check(parts[2] == ":type map\n(a -> b) -> [a] -> [b]\n", "pipe: %r" % parts[2])
    check(parts[3].startswith("1 + True\n") and "Bool" in parts[3], "pipe: %r" % parts[3])
    check(parts[4] == "head \"\"\nPrelude.head: empty list\n", "pipe: %r" % parts[4])
    check(parts[5] == "putStr \"Name? \" >> getLine >>= putStrLn\nName? Bob\n", "pipe: %r" % parts[5])
    check(parts[6] == ":quit\n", "pipe: %r" % parts[6])
    # With -r the lines are timed, and :report writes the statistics.
    status, out, err = world.run("-r", stdin=b"1+1\n:report\n:quit\n")
    check(status == 0 and err == "" and out.startswith("Prelude> 1+1\n2\nPrelude> :report\n") and
          "Core size: 131072" in out and out.endswith("Prelude> :quit\n"), ":report: %r %r" % (out, err))
    # The program's getLine takes one line; the loop runs the next.
    status, out, err = world.run(stdin=b"getLine >>= putStrLn . reverse\nabc\n1+1\n")
    check(status == 0 and out == "Prelude> getLine >>= putStrLn . reverse\ncba\nPrelude> 1+1\n2\nPrelude> \n",
          "getLine through a pipe: %r %r" % (out, err))
    # A line is run whole or refused whole: one too long for the editor is
    # refused, and its rest is not taken for the next line. A line that fits
    # is read to its end, and characters beyond ASCII come as UTF-8.
    cases = [
        (LONG_SUM + "\n1+1\n", "Prelude> " + LONG_SUM[:2000] + "\n" + TOO_LONG + "Prelude> 1+1\n2\nPrelude> \n"),
        (" " * 1000000 + "1\n2+2\n", "Prelude> " + " " * 2000 + "\n" + TOO_LONG + "Prelude> 2+2\n4\nPrelude> \n"),
        ("3 )\n", "Prelude> 3 )\nuser input:1:3: unexpected text after the expression\nPrelude> \n"),
        ('putStrLn "a" ; putStrLn "b"\n',
         'Prelude> putStrLn "a" ; putStrLn "b"\nuser input:1:14: unexpected text after the expression\nPrelude> \n'),
        # A failed match is told at the place in the line, as -e tells it,
        # not in the print the line was wrapped in.
        ("let f 0 = 1 in f 2\ncase 1 of 2 -> 3\nlet Just y = (Nothing :: Maybe Int) in y\n",
         "Prelude> let f 0 = 1 in f 2\nuser input:1:11: Non-exhaustive patterns in f\n"
         "Prelude> case 1 of 2 -> 3\nuser input:1:16: Non-exhaustive patterns\n"
         "Prelude> let Just y = (Nothing :: Maybe Int) in y\nuser input:1:5: Irrefutable pattern failed\nPrelude> \n"),
        ('putStrLn "h\u00e9llo"\nlength "h\u00e9llo"\n',
         'Prelude> putStrLn "h\u00e9llo"\nh\u00e9llo\nPrelude> length "h\u00e9llo"\n5\nPrelude> \n'),
        ('putStrLn "\u00ff\u20ac"\n', 'Prelude> putStrLn "\u00ff\u20ac"\n' + BEYOND_LATIN_1 % (12, 0x20AC) + "Prelude> \n"),
    ]
    for stdin, expected in cases:
        status, out, err = world.run(stdin=stdin.encode("utf-8"))
        out = out.encode("latin-1").decode("utf-8")
        check(status == 0 and err == "" and out == expected, "pipe %r: %r %r" % (stdin[:40], out[-200:], err))


def Terminal(world, columns=80):
    """brontel on a new pseudo-terminal that is its controlling terminal."""
    return Terminal_Session(world.command(), cwd=world.folder, columns=columns, name="brontel", timeout=60.0,
                            finish_timeout=60.0)


def terminal_session(world):
    t = Terminal(world)
    t.expect(PROMPT)
    t.type(b"1 + 2" + ENTER)
    t.expect(b"1 + 2\r\n3\r\n")
    t.expect(PROMPT)
    t.type(b":type map" + ENTER)
    t.expect(b"(a -> b) -> [a] -> [b]\r\n")
    t.expect(PROMPT)
    # A type error and a runtime error: shown, and the loop goes on.
    t.type(b"1 + True" + ENTER)
    shown = t.expect(PROMPT)
    check(b"Bool" in shown, "the type error showed %r" % shown)
    t.type(b"head \"\"" + ENTER)
    t.expect(b"Prelude.head: empty list\r\n")
    t.expect(PROMPT)
    # Completion: a name in scope, a command, and the list of names.
    t.type(b"putStrL" + TAB)
    t.expect(b"n ")
    t.type(b"\"done\"" + ENTER)
    t.expect(b"done\r\n")
    t.expect(PROMPT)
    t.type(b":ty" + TAB)
    t.expect(b"pe ")
    t.type(b"not" + ENTER)
    t.expect(b"Bool -> Bool\r\n")
    t.expect(PROMPT)
    t.type(b"ma" + TAB + TAB)
    listing = t.expect(PROMPT + b"ma")
    for name in (b"map", b"max", b"maybe"):
        check(name in listing.split(), "the listing of ma lacks %r: %r" % (name, listing))
    t.type(CTRL_U)
    # History: the line before the last is run again.
    t.type(UP + UP + ENTER)
    t.expect(b"done\r\n")
    t.expect(PROMPT)
    t.type(b":quit" + ENTER)
    t.finish(0)


def long_and_unicode_session(world):
    # Keys from a terminal: UTF-8 is typed as characters, a line too long for
    # the editor is refused whole.
    t = Terminal(world)
    t.expect(PROMPT)
    t.type('putStrLn "h\u00e9llo"'.encode("utf-8") + ENTER)
    t.expect('"\r\nh\u00e9llo\r\n'.encode("utf-8"))
    t.expect(PROMPT)
    t.type('length "h\u00e9llo"'.encode("utf-8") + ENTER)
    t.expect(b'"\r\n5\r\n')
    t.expect(PROMPT)
    t.type('"\u20ac"'.encode("utf-8") + ENTER)
    t.expect((BEYOND_LATIN_1 % (2, 0x20AC)).replace("\n", "\r\n").encode())
    t.expect(PROMPT)
    t.type(LONG_SUM.encode() + ENTER)
    t.expect(b"\r\n" + TOO_LONG.replace("\n", "\r\n").encode())
    t.expect(PROMPT)
    t.type(b"1+1" + ENTER)
    t.expect(b"1+1\r\n2\r\n")
    t.expect(PROMPT)
    t.type(b":quit" + ENTER)
    t.finish(0)


def pasted_lines_session(world):
    # Lines pasted at once, one of them reading standard input: its input
    # line ends at its Enter, and the lines after it are the loop's again.
    t = Terminal(world)
    t.expect(PROMPT)
    t.type(b"getLine >>= putStrLn . reverse" + ENTER + b"abc" + ENTER + b"1+1" + ENTER + b"2+3" + ENTER)
    t.expect(b"cba\r\n")
    t.expect(PROMPT + b"1+1\r\n2\r\n")
    t.expect(PROMPT + b"2+3\r\n5\r\n")
    t.expect(PROMPT)
    t.type(b":quit" + ENTER)
    t.finish(0)


def end_of_input_session(world):
    t = Terminal(world)
    t.expect(PROMPT)
    t.type(b"x" + CTRL_D)  # nothing on a line that is not empty
    time.sleep(0.2)
    check(t.process.poll() is None, "Ctrl-D ended a line with text in it")
    t.type(CTRL_U + CTRL_D)
    t.finish(0)


def interrupt_session(world):
    # A line runs to its end; Ctrl-C while it runs ends brontel, and the
    # terminal is put back.
    t = Terminal(world)
    t.expect(PROMPT)
    t.type(b"let f x = f x in f 1 :: Int" + ENTER)
    t.expect(b"Int\r\n")
    time.sleep(0.3)
    check(t.process.poll() is None, "the endless line ended")
    os.write(t.master, CTRL_C)
    t.finish(-signal.SIGINT)


def main_at_terminal(world):
    # With standard output and error on one terminal, a failure's message
    # starts a line of its own: the line end comes on standard error, so
    # nothing is added to the output of a run that succeeds.
    os.makedirs(os.path.join(world.folder, "sub"), exist_ok=True)
    cases = [
        ("putStr \"abc\" >> error \"boom\"", 1, b"abc\r\nboom\r\nbrontel: sub/Main.hs failed\r\n"),
        ("putStrLn \"abc\" >> error \"boom\"", 1, b"abc\r\nboom\r\nbrontel: sub/Main.hs failed\r\n"),
        ("hPutStr stderr \"e\" >> ioError (userError \"x\")", 1,
         b"e\r\nuser error (x)\r\nbrontel: sub/Main.hs failed\r\n"),
        ("putStr \"abc\"", 0, b"abc"),
    ]
    for body, status, shown in cases:
        world.put("sub/Main.hs", "module Main where\nimport System.IO\nmain :: IO ()\nmain = %s\n" % body)
        t = Terminal_Session(world.command("-m", "sub/Main.hs"), cwd=world.folder, name="brontel", timeout=60.0,
                             finish_timeout=60.0)
        t.finish(status)
        check(t.output == shown, "%s at a terminal showed %r, not %r" % (body, t.output, shown))


def main():
    if len(sys.argv) != 2:
        print("usage: brontel_sessions.py PATH-TO-BRONTEL", file=sys.stderr)
        return 2
    return Run_Cases((shell_runs, main_runs, main_at_terminal, pipe_runs, terminal_session, long_and_unicode_session,
                      pasted_lines_session, end_of_input_session, interrupt_session), lambda: World(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
