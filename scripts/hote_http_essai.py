"""The test host (app/testing/HoteHttpEssai.cpp) as the scripts that test the HTTP server over
loopback start it: on a free port, found in what it prints; its memory and descriptors; its stop
by SIGTERM."""
import os
import signal
import subprocess
import time


class Hote:
    def __init__(self, programme, *options):
        self.processus = subprocess.Popen([programme, "-Port", "0", *options], stdout=subprocess.PIPE, text=True)
        self.port = None
        fin = time.monotonic() + 30
        while time.monotonic() < fin:
            ligne = self.processus.stdout.readline()
            if not ligne:
                break
            mots = ligne.split()
            if mots[:2] == ["HoteHttpEssai:", "HTTP"]:
                self.port = int(mots[2])
                break
        if self.port is None:
            self.arreter()
            raise RuntimeError("l'hôte n'écoute pas")

    def memoire(self):
        with open(f"/proc/{self.processus.pid}/status") as f:
            for ligne in f:
                if ligne.startswith("VmRSS:"):
                    return int(ligne.split()[1]) * 1024
        return 0

    def descripteurs(self):
        return len(os.listdir(f"/proc/{self.processus.pid}/fd"))

    def arreter(self):
        if self.processus.poll() is None:
            self.processus.send_signal(signal.SIGTERM)
            try:
                return self.processus.wait(10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
        return self.processus.wait()


def essayer_sur_hote(nom, documentation, essayer, *options):
    """The main of a script run as `nom <HoteHttpEssai>`: the host started with options, essayer(port)
    run against it, the host stopped (its exit status must be 0); the script's exit status."""
    import sys

    if len(sys.argv) != 2:
        print(documentation, file=sys.stderr)
        return 2
    hote = Hote(sys.argv[1], *options)
    try:
        essayer(hote.port)
    finally:
        code = hote.arreter()
    if code != 0:
        raise AssertionError(f"l'hôte a fini avec {code}")
    print(f"{nom}: tout est bon")
    return 0
