#!/usr/bin/env python3
"""Compiles alone each source file and header changed on this branch, so
that a missing include shows before it reaches a file-by-file build.

The presets build in unity batches, where a file sees what the files before
it in its batch included; a plain build (one file at a time) then fails. This
check costs a fraction of a plain build: only the files changed since the
branch left the main line (or, on the main line, since the commit named in
scripts/inclusions_depart.txt: the previous submission), each
parsed alone (-fsyntax-only) with the flags of its own batch, by the
project's other compiler when it is installed (the asan preset builds with
clang, the default and bench presets with GCC: what the compiler of the
batches does not see, the other one refuses here), else by the preset's.

Usage: verifier_inclusions.py <build folder of a preset> [base revision]
The base revision defaults to $KS_BASE_INCLUSIONS, else origin/main, else
main. Prints one block per file that does not compile alone and exits 1 when
there is any.
"""

import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

EXTENSIONS_SOURCES = {".cpp", ".cc"}
EXTENSIONS_ENTETES = {".h", ".hpp"}
UNITE = re.compile(r'^#include "([^"]+)"', re.M)


def git(racine, *arguments):
    resultat = subprocess.run(["git", "-C", str(racine), *arguments], capture_output=True, text=True)
    return resultat.stdout.strip() if resultat.returncode == 0 else None


def fichiers_changes(racine, base):
    bases = [base] if base else [os.environ.get("KS_BASE_INCLUSIONS"), "origin/main", "main"]
    depart = None
    for b in bases:
        if b and git(racine, "rev-parse", "--verify", "--quiet", b + "^{commit}"):
            depart = git(racine, "merge-base", "HEAD", b)
            if depart:
                break
    if not depart or depart == git(racine, "rev-parse", "HEAD"):
        # On the main line (a clean clone in CI): what a submission brings is
        # the work since the last submission, whose commit the lead writes in
        # scripts/inclusions_depart.txt at each stop (an older commit there
        # only checks more files); without it, the last twelve hours.
        marque = racine / "scripts" / "inclusions_depart.txt"
        ecrit = marque.read_text().split()[0] if marque.is_file() and marque.read_text().split() else None
        if ecrit and git(racine, "merge-base", "--is-ancestor", ecrit, "HEAD") is not None:
            depart = ecrit
        else:
            depart = (git(racine, "rev-list", "-1", "--before=12 hours ago", "HEAD")
                      or git(racine, "rev-list", "--max-parents=0", "HEAD").splitlines()[-1])
    noms = set()
    for arguments in (["diff", "--name-status", "-M", depart] if depart else None, ["diff", "--name-status", "-M"]):
        if not arguments:
            continue
        for ligne in (git(racine, *arguments) or "").splitlines():
            champs = ligne.split("\t")
            # A file moved whole (R100) has the includes it had: it is not
            # compiled again for its move alone.
            if champs[0] in ("A", "M") or (champs[0].startswith("R") and champs[0] != "R100"):
                noms.add(champs[-1])
    return sorted(n for n in noms if pathlib.Path(n).suffix in EXTENSIONS_SOURCES | EXTENSIONS_ENTETES
                  and (racine / n).is_file())


def commandes_par_source(build):
    """The compile command of each source, read from the batches'
    compile_commands.json entries (a batch names its sources), and one
    library command (not a test's) per folder of src/ for the headers."""
    par_source = {}
    par_librairie = {}
    propres = {}
    for entree in json.loads((build / "compile_commands.json").read_text()):
        fichier = pathlib.Path(entree["file"])
        if not fichier.is_absolute():
            fichier = pathlib.Path(entree["directory"]) / fichier
        arguments = entree.get("arguments") or shlex.split(entree["command"])
        sources = [fichier]
        if fichier.name.startswith("unity_") and fichier.is_file():
            sources = [pathlib.Path(s) for s in UNITE.findall(fichier.read_text())]
        for source in sources:
            par_source[source.resolve()] = (entree["directory"], arguments, fichier)
        cible = next((a for a in arguments if a.endswith((".o", ".obj"))), "")
        if "_tests.dir" not in cible and "_fuzz" not in cible:
            for source in sources:
                parties = source.resolve().parts
                if "src" in parties:
                    librairie = parties[parties.index("src") + 1]
                    # The folder's own library first: another library built
                    # from the same folder (the model's JPEG unit) lacks the
                    # include folders of the generated interfaces.
                    propre = f"/ks_{librairie}.dir/" in cible
                    if librairie not in par_librairie or (propre and not propres.get(librairie)):
                        par_librairie[librairie] = (entree["directory"], arguments, fichier)
                        propres[librairie] = propre
    return par_source, par_librairie


def commande_seule(arguments, original, fichier, entete):
    """The batch's command, turned into a parse of the file alone."""
    resultat = []
    sauter = False
    for a in arguments:
        if sauter:
            sauter = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            sauter = True
            continue
        if a in ("-c", "-MD", "-MMD") or pathlib.Path(a) == original:
            continue
        resultat.append(a)
    if entete:
        resultat += ["-x", "c++"]
    return resultat + ["-fsyntax-only", str(fichier)]


def compilateur_de(commande):
    """"clang" or "gcc": the family of the compiler a command runs."""
    nom = pathlib.Path(commande[0]).name
    return "clang" if "clang" in nom else "gcc"


def commande_autre(commande, compilateur):
    """The same parse by another compiler. The batch's precompiled header is
    its own compiler's, which the other cannot read: the headers it holds are
    included instead (GCC names it with -include, clang with -Xclang pairs)."""
    resultat = [compilateur]
    vers_gcc = compilateur_de([compilateur]) == "gcc"
    arguments = iter(commande[1:])
    for a in arguments:
        if a in ("-Winvalid-pch", "-fpch-instantiate-templates"):
            continue
        if a == "-Xclang":
            suivant = next(arguments)
            if suivant in ("-include-pch", "-include"):
                next(arguments)  # "-Xclang"
                entete = next(arguments)
                if suivant == "-include":
                    resultat += entetes_precompiles(entete)
                continue
            # Options for clang's front end alone (the header's time stamp):
            # GCC knows none of them.
            if not vers_gcc:
                resultat += [a, suivant]
            continue
        if a == "-include":
            resultat += entetes_precompiles(next(arguments))
            continue
        resultat.append(a)
    return resultat


def entetes_precompiles(entete):
    """-include of each header a precompiled header's source names (or of the
    header itself when it is not one)."""
    if entete.endswith("cmake_pch.hxx") and os.path.isfile(entete):
        resultat = []
        for inclus in re.findall(r'^#include [<"]([^>"]+)[>"]', pathlib.Path(entete).read_text(), re.M):
            resultat += ["-include", inclus]
        return resultat
    return ["-include", entete]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    racine = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1]).resolve()
    base = sys.argv[2] if len(sys.argv) > 2 else None
    par_source, par_librairie = commandes_par_source(build)

    travaux = []
    for nom in fichiers_changes(racine, base):
        fichier = (racine / nom).resolve()
        entete = fichier.suffix in EXTENSIONS_ENTETES
        if entete:
            parties = fichier.parts
            if "src" not in parties or "testing" in parties:
                continue
            trouve = par_librairie.get(parties[parties.index("src") + 1])
        else:
            trouve = par_source.get(fichier)
        if not trouve:
            continue  # not built by this preset (a fuzz program, a benchmark...)
        dossier, arguments, original = trouve
        travaux.append((nom, dossier, commande_seule(arguments, original, fichier, entete)))

    # Each file is parsed by the other compiler when it is installed (./ks
    # installs both), else by the preset's. A missing include fails under
    # either; the other compiler also refuses what the preset's lets through
    # and another preset would meet, while the preset's compiler compiles every
    # file in its batch anyway: one parse a file catches both, at the cost of one.
    autre = None
    if travaux:
        if compilateur_de(travaux[0][2]) == "clang":
            autre = os.environ.get("KS_GCC", "g++")
        else:
            autre = os.environ.get("KS_CLANG", "clang++")
        if shutil.which(autre):
            travaux = [(nom, dossier, commande_autre(commande, autre)) for nom, dossier, commande in travaux]
        else:
            print(f"verifier_inclusions: {autre} not found, files parsed by the preset's compiler")
            autre = None

    def compiler(travail):
        nom, dossier, commande = travail
        r = subprocess.run(commande, cwd=dossier, capture_output=True, text=True)
        return nom, r.returncode, r.stderr

    erreurs = 0
    taches = int(os.environ.get("KS_JOBS", os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(max_workers=taches) as pool:
        for nom, code, sortie in pool.map(compiler, travaux):
            if code != 0:
                erreurs += 1
                print(f"{nom}: does not compile alone\n{sortie}")
    if erreurs:
        print(f"{erreurs} of {len(travaux)} changed file(s) do not compile alone")
        return 1
    print(f"{len(travaux)} changed file(s) compile alone" + (f" (parsed by {autre})" if autre else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
