"""A strata-sim process spoken to over the automation protocol: one JSON line each way."""

import json
import subprocess


class SimError(RuntimeError):
    pass


def money(m):
    """A Money value of the protocol ({value, moneyPrefix}) as a plain float."""
    if not m:
        return 0.0
    return float(m["value"]) * 1000.0 ** int(m["moneyPrefix"])


class Sim:
    def __init__(self, binary, content=None, data_dir=None):
        args = [binary]
        if content:
            args += ["--content", content]
        if data_dir:
            args += ["--data-dir", data_dir]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=60)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def many(self, commands):
        """Sends a batch of commands at once and reads their answers, in order."""
        for c in commands:
            self.proc.stdin.write(json.dumps(c) + "\n")
        self.proc.stdin.flush()
        answers = []
        for c in commands:
            line = self.proc.stdout.readline()
            if not line:
                raise SimError("strata-sim ended while answering %r" % (c,))
            answers.append(json.loads(line))
        return answers

    def send(self, command, check=True):
        answer = self.many([command])[0]
        if check and not answer.get("ok"):
            raise SimError("%r: %s" % (command, answer.get("error")))
        return answer

    def get(self, path):
        a = self.send({"cmd": "get", "path": path}, check=False)
        return a.get("value") if a.get("ok") else None

    def call(self, path, check=False):
        return self.send({"cmd": "call", "path": path}, check=check)

    def run(self, seconds):
        return self.send({"cmd": "run", "seconds": seconds})
