#!/usr/bin/env python3
"""scripts/fuzz.sh refuses what it cannot run before building anything: a target it does
not know, a time that is not a whole number of seconds, and a compiler that cannot build
a libFuzzer program (exit 3, with a message saying so), for one target or the smoke of all."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), ".."))


def run(args, **env):
    with tempfile.TemporaryDirectory() as folder:
        build = os.path.join(folder, "build-fuzz")
        result = subprocess.run([os.path.join(ROOT, "scripts", "fuzz.sh"), *args],
                                env=dict(os.environ, R6M_FUZZ_BUILD_DIR=build, **env),
                                capture_output=True, text=True, timeout=300)
        return result, os.path.exists(build)


class FuzzScript(unittest.TestCase):
    def test_refusals_build_nothing(self):
        cases = [
            ("no target", [], {}, 2, "targets: "),
            ("unknown target", ["nothing"], {}, 2, "layout"),
            ("seconds with a unit", ["layout", "10s"], {}, 2, "whole number"),
            ("compiler without libFuzzer", ["layout", "1"], {"R6M_FUZZ_CXX": "/bin/false"}, 3,
             "the libFuzzer build cannot run here: /bin/false"),
            ("smoke seconds with a unit", ["--smoke", "3s"], {}, 2, "whole number"),
            ("smoke with a compiler without libFuzzer", ["--smoke"], {"R6M_FUZZ_CXX": "/bin/false"},
             3, "the libFuzzer build cannot run here: /bin/false"),
        ]
        for what, args, env, status, message in cases:
            with self.subTest(what):
                result, built = run(args, **env)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(built)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
