#!/usr/bin/env python3
"""The system services' unit files pass systemd-analyze verify.

    verifier_unites.py <unit.service.in> <program> [<unit.service.in> <program>...]

Each unit file is filled as CMake fills it, with the program built in place of the installed one
(the installed path is not there in a build), a template given the instance "Planning", then
verified alone (systemd-analyze verify --man=no). Without systemd-analyze on the machine it
says so and succeeds (ctest then reports the test skipped, status 77)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    analyse = shutil.which("systemd-analyze")
    if not analyse:
        print("systemd-analyze absent: non vérifié")
        return 77
    arguments = sys.argv[1:]
    if len(arguments) < 2 or len(arguments) % 2:
        print(__doc__)
        return 2
    echecs = []
    with tempfile.TemporaryDirectory() as dossier:
        for modele, programme in zip(arguments[::2], map(os.path.abspath, arguments[1::2])):
            with open(modele, encoding="utf-8") as f:
                texte = f.read()
            nom_programme = os.path.basename(programme)
            texte = re.sub(r"@CMAKE_INSTALL_FULL_BINDIR@/" + re.escape(nom_programme), programme, texte)
            reste = re.findall(r"@[A-Z_]+@", texte)
            if reste:
                echecs.append(f"{modele}: variables non remplies {reste}")
                continue
            nom = os.path.basename(modele)[:-len(".in")]
            if nom.endswith("@.service"):
                nom = nom.replace("@.service", "@Planning.service")
            unite = os.path.join(dossier, nom)
            with open(unite, "w", encoding="utf-8") as f:
                f.write(texte)
            resultat = subprocess.run([analyse, "verify", "--man=no", unite], capture_output=True, text=True,
                                      timeout=60)
            # Only what concerns the unit itself: the verification also loads the units it names.
            messages = [ligne for ligne in (resultat.stdout + resultat.stderr).splitlines()
                        if nom in ligne or os.path.basename(programme) in ligne]
            if resultat.returncode != 0 or messages:
                echecs.append(f"{nom}: code {resultat.returncode}\n" + "\n".join(messages or
                              [resultat.stdout, resultat.stderr]))
    for echec in echecs:
        print("échec:", echec)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
