#!/usr/bin/env python3
"""What a clean build and test run costs, step by step, as a new user pays it.

    mesurer_construction.py [--jobs N] [--cible T]... [--sans-tests] [--garder] [preset...]

Clones the committed tree (HEAD) into a temporary folder, and for each preset
(asan and default when none is named) configures it, builds it with the
compiler cache off, runs its tests and the include check as ./ks test would,
and measures each part. Every compile and link step goes through this script
as the compiler's and the linker's launcher, which records the step's CPU
seconds (user + system, of the compiler and every process it starts) and its
peak resident memory (the largest of those processes). The whole build's CPU
time also counts what no launcher sees (code generators, archiving, ninja).

--cible builds those targets only (KsServeur: what ./ks run builds) and runs
no test. --jobs is the build's and ctest's parallelism (3 by default: the
machine is shared; CPU seconds hardly depend on it, wall time does).

Prints, per preset, the totals and the ten most expensive steps by CPU and by
memory, and writes the report and every step (JSON lines) to build/mesures/
of the work tree. Refuses a work tree with uncommitted changes (the measure is
of a commit) and a preset that CMakePresets.json does not define.

Figures are CPU seconds, not wall time: on a shared machine the wall time says
more about the neighbours than about the build (scripts/README.md: how the
figures are read and extrapolated).
"""

import argparse
import datetime
import json
import os
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile
import time

RACINE = pathlib.Path(__file__).resolve().parent.parent
PRESETS_VERIFIES = ("default", "asan")  # those after which ./ks test runs the include check


# --- the launcher: one compile or link step -------------------------------

def etape(journal, genre, commande):
    """Runs one step and appends what it cost to the journal."""
    debut = time.monotonic()
    code = subprocess.run(commande).returncode
    mur = time.monotonic() - debut
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    sortie = ""
    if "-o" in commande:
        i = commande.index("-o")
        if i + 1 < len(commande):
            sortie = commande[i + 1]
    ligne = json.dumps({"genre": genre, "sortie": sortie, "cpu": round(usage.ru_utime + usage.ru_stime, 3),
                        "mo": round(usage.ru_maxrss / 1024, 1), "mur": round(mur, 3), "code": code})
    # One write of a short line to a file opened in append mode: the steps
    # that ninja runs at once do not mix their lines.
    fd = os.open(journal, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    try:
        os.write(fd, (ligne + "\n").encode())
    finally:
        os.close(fd)
    return code


# --- the measure of a whole preset ----------------------------------------

def executer(commande, cwd, env, journal_sortie=None):
    """Runs a command and answers (return code, CPU seconds, peak MB, wall
    seconds) of it and everything it started."""
    avant = resource.getrusage(resource.RUSAGE_CHILDREN)
    debut = time.monotonic()
    with open(journal_sortie or os.devnull, "w") as sortie:
        code = subprocess.run(commande, cwd=cwd, env=env, stdout=sortie, stderr=subprocess.STDOUT).returncode
    mur = time.monotonic() - debut
    apres = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (apres.ru_utime + apres.ru_stime) - (avant.ru_utime + avant.ru_stime)
    # ru_maxrss of the children is the largest over every child so far:
    # meaningful for a phase only when it grew during that phase.
    pic = apres.ru_maxrss / 1024 if apres.ru_maxrss > avant.ru_maxrss else None
    return code, cpu, pic, mur


def charge():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def nom_etape(sortie):
    """build/<preset>/src/model/CMakeFiles/ks_model.dir/Unity/unity_3_cxx.cxx.o
    -> ks_model/unity_3_cxx (the target and the object), a program -> its name."""
    parties = pathlib.PurePath(sortie).parts
    for i, p in enumerate(parties):
        if p.endswith(".dir") and i > 0 and parties[i - 1] == "CMakeFiles":
            objet = parties[-1]
            for fin in (".cxx.o", ".cpp.o", ".cxx.gch", ".hxx.gch", ".o"):
                if objet.endswith(fin):
                    objet = objet[: -len(fin)]
                    break
            return f"{p[:-4]}/{objet}"
    return parties[-1] if parties else sortie


def bibliotheque_etape(sortie):
    """The folder a step builds for: src/model/CMakeFiles/... -> model (the
    library, its tests and fuzz programs alike); app/... -> app."""
    parties = pathlib.PurePath(sortie).parts
    if len(parties) > 1 and parties[0] == "src":
        return parties[1]
    return parties[0] if len(parties) > 1 else ""


EXTENSIONS_LIGNES = (".cpp", ".h", ".ksi")


def est_de_test(chemin):
    """A test's, a fuzz target's, or a test stand's file (testing/ folders)."""
    return chemin.stem.endswith(("_test", "_fuzz")) or "testing" in chemin.parts


def lignes_par_bibliotheque(clone):
    """{folder of src/: [lines of its sources, lines of its tests]}, counted
    in the measured commit (C++ sources, headers, interface definitions)."""
    lignes = {}
    for chemin in sorted((clone / "src").rglob("*")):
        if chemin.suffix not in EXTENSIONS_LIGNES or not chemin.is_file():
            continue
        relatif = chemin.relative_to(clone / "src")
        compte = lignes.setdefault(relatif.parts[0], [0, 0])
        with open(chemin, "rb") as f:
            compte[1 if est_de_test(relatif) else 0] += sum(1 for _ in f)
    return lignes


def table_bibliotheques(etapes, lignes):
    """Per library: the CPU seconds of its compile steps (the library's own
    and its tests' and fuzz programs'), its lines, and the seconds per
    thousand lines, from which a growth is extrapolated library by library."""
    cpu = {}
    for e in etapes:
        if e["genre"] != "compile":
            continue
        biblio = bibliotheque_etape(e["sortie"])
        de_test = "_tests.dir" in e["sortie"] or "_fuzz.dir" in e["sortie"]
        compte = cpu.setdefault(biblio, [0.0, 0.0])
        compte[1 if de_test else 0] += e["cpu"]
    lignes_table = ["CPU of the compile steps by library (sources: the library; tests: its test and fuzz "
                    "programs; precompiled headers count where they are made):", "",
                    "| library | CPU s sources | CPU s tests | lines sources | lines tests "
                    "| CPU s per 1,000 lines |", "|---|---:|---:|---:|---:|---:|"]
    total = [0.0, 0.0, 0, 0]
    for biblio in sorted(set(cpu) | set(lignes), key=lambda b: -sum(cpu.get(b, [0, 0]))):
        c = cpu.get(biblio, [0.0, 0.0])
        n = lignes.get(biblio, [0, 0])
        if not sum(c):
            continue
        milliers = (n[0] + n[1]) / 1000
        ratio = f"{sum(c) / milliers:.1f}" if milliers else "-"
        lignes_table.append(f"| {biblio} | {c[0]:.0f} | {c[1]:.0f} | {n[0]:,} | {n[1]:,} | {ratio} |")
        for i, v in enumerate(c + n):
            total[i] += v
    milliers = (total[2] + total[3]) / 1000
    lignes_table.append(f"| **all** | **{total[0]:.0f}** | **{total[1]:.0f}** | **{total[2]:,}** | "
                        f"**{total[3]:,}** | **{(total[0] + total[1]) / milliers:.1f}** |" if milliers else "")
    return lignes_table + [""]


def sources_du_lot(dossier_build, sortie):
    """The sources a unity batch includes, for the report's reader."""
    chemin = dossier_build / sortie
    if not chemin.name.startswith("unity_"):
        return []
    source = pathlib.Path(str(chemin)[: -len(".o")])
    if not source.is_file():
        return []
    return [l.split('"')[1] for l in source.read_text().splitlines() if l.startswith("#include")]


def mesurer_preset(clone, preset, args, env, sortie_dir):
    build = clone / "build" / preset
    journal = sortie_dir / f"etapes-{preset}.jsonl"
    if journal.exists():
        journal.unlink()
    lanceur = f"{sys.executable};{pathlib.Path(__file__).resolve()};--etape;{journal}"
    # The compiler is called through ccache, as the project's own launcher
    # does, with the cache off (CCACHE_DISABLE): the cost of a cold cache.
    compilateur = ";ccache" if shutil.which("ccache") else ""
    resultat = {"preset": preset, "charge_debut": charge()}

    code, cpu, _, mur = executer(
        ["cmake", "--preset", preset,
         f"-DCMAKE_CXX_COMPILER_LAUNCHER={lanceur};compile;--{compilateur}",
         f"-DCMAKE_CXX_LINKER_LAUNCHER={lanceur};lien;--"],
        clone, env, sortie_dir / f"configuration-{preset}.log")
    if code:
        sys.exit(f"mesurer_construction: configuring {preset} failed (see {sortie_dir}/configuration-{preset}.log)")
    resultat["configuration"] = {"cpu": cpu, "mur": mur}

    construction = ["cmake", "--build", "--preset", preset, "-j", str(args.jobs)]
    for cible in args.cible:
        construction += ["--target", cible]
    code, cpu, pic, mur = executer(construction, clone, env, sortie_dir / f"construction-{preset}.log")
    if code:
        sys.exit(f"mesurer_construction: building {preset} failed (see {sortie_dir}/construction-{preset}.log)")
    resultat["construction"] = {"cpu": cpu, "mur": mur, "pic": pic}

    etapes = [json.loads(l) for l in journal.read_text().splitlines() if l.strip()] if journal.exists() else []
    for e in etapes:
        e["nom"] = nom_etape(e["sortie"])
        e["lot"] = sources_du_lot(build, e["sortie"])
    resultat["etapes"] = etapes

    if not args.cible and not args.sans_tests:
        if preset in PRESETS_VERIFIES:
            # As on a clean clone of the main line: the files changed since
            # the last submission, each parsed alone.
            depart = (clone / "scripts" / "inclusions_depart.txt").read_text().split()
            verif = [sys.executable, "scripts/verifier_inclusions.py", str(build)] + depart[:1]
            code, cpu, pic, mur = executer(verif, clone, dict(env, KS_JOBS=str(args.jobs)),
                                           sortie_dir / f"inclusions-{preset}.log")
            texte = (sortie_dir / f"inclusions-{preset}.log").read_text().strip().splitlines()
            resultat["inclusions"] = {"cpu": cpu, "mur": mur, "code": code, "bilan": texte[-1] if texte else ""}
        code, cpu, pic, mur = executer(["ctest", "--preset", preset, "-j", str(args.jobs)], clone, env,
                                       sortie_dir / f"tests-{preset}.log")
        resultat["tests"] = {"cpu": cpu, "mur": mur, "code": code, "pic": pic}
    resultat["charge_fin"] = charge()
    return resultat


# --- the report -------------------------------------------------------------

def rapport(commit, args, resultats, lignes_sources):
    lignes = [f"# Build measure of {commit[:12]}", "",
              f"{datetime.datetime.now():%Y-%m-%d %H:%M}, {os.cpu_count()} cores, jobs {args.jobs}, "
              f"compiler cache off" + (f", targets {' '.join(args.cible)}" if args.cible else ""), ""]
    for r in resultats:
        etapes = r["etapes"]
        compil = [e for e in etapes if e["genre"] == "compile"]
        liens = [e for e in etapes if e["genre"] == "lien"]
        lignes += [f"## {r['preset']}", "",
                   f"load (1, 5, 15 min) at start {r['charge_debut']}, at end {r['charge_fin']}", "",
                   "| part | CPU s | wall s | note |", "|---|---:|---:|---|"]
        lignes.append(f"| configure | {r['configuration']['cpu']:.0f} | {r['configuration']['mur']:.0f} | |")
        c = r["construction"]
        lignes.append(f"| build | {c['cpu']:.0f} | {c['mur']:.0f} | {len(compil)} compile steps "
                      f"{sum(e['cpu'] for e in compil):.0f} CPU s, {len(liens)} links {sum(e['cpu'] for e in liens):.0f} CPU s; "
                      f"largest step {max((e['mo'] for e in etapes), default=0):.0f} MB |")
        total = r["configuration"]["cpu"] + c["cpu"]
        if "inclusions" in r:
            i = r["inclusions"]
            lignes.append(f"| include check | {i['cpu']:.0f} | {i['mur']:.0f} | {i['bilan']} |")
            total += i["cpu"]
        if "tests" in r:
            t = r["tests"]
            lignes.append(f"| tests | {t['cpu']:.0f} | {t['mur']:.0f} | ctest {'passed' if t['code'] == 0 else 'FAILED'} |")
            total += t["cpu"]
        lignes += [f"| **total** | **{total:.0f}** | | |", ""]
        for titre, cle, unite in (("CPU", "cpu", "CPU s"), ("memory", "mo", "MB")):
            lignes += [f"Ten most expensive steps by {titre}:", "",
                       "| step | CPU s | peak MB | sources |", "|---|---:|---:|---|"]
            for e in sorted(etapes, key=lambda e: -e[cle])[:10]:
                lot = ", ".join(pathlib.PurePath(s).name for s in e["lot"][:4])
                if len(e["lot"]) > 4:
                    lot += f", ... ({len(e['lot'])})"
                lignes.append(f"| {e['nom']} | {e['cpu']:.1f} | {e['mo']:.0f} | {lot} |")
            lignes.append("")
        au_dessus = [e for e in etapes if e["mo"] > 2500]
        lignes += [f"Steps above 2,500 MB: {len(au_dessus)}" +
                   (" (" + ", ".join(f"{e['nom']} {e['mo']:.0f} MB" for e in au_dessus) + ")" if au_dessus else ""), ""]
        lignes += table_bibliotheques(etapes, lignes_sources)
    return "\n".join(lignes)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--etape":
        # Launcher mode: --etape <journal> <compile|lien> -- <command...>
        journal, genre = sys.argv[2], sys.argv[3]
        commande = sys.argv[5:] if sys.argv[4] == "--" else sys.argv[4:]
        return etape(journal, genre, commande)

    connus = [p["name"] for p in json.loads((RACINE / "CMakePresets.json").read_text())["configurePresets"]]
    parseur = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parseur.add_argument("presets", nargs="*", metavar="preset")
    parseur.add_argument("--jobs", type=int, default=3)
    parseur.add_argument("--cible", action="append", default=[], metavar="TARGET")
    parseur.add_argument("--sans-tests", action="store_true", help="build only, run no test")
    parseur.add_argument("--garder", action="store_true", help="keep the clone and its builds")
    args = parseur.parse_args()
    presets = args.presets or ["asan", "default"]
    inconnus = [p for p in presets if p not in connus]
    if inconnus:
        sys.exit(f"mesurer_construction: unknown preset {', '.join(inconnus)} (CMakePresets.json has {', '.join(connus)})")
    if args.jobs < 1:
        sys.exit("mesurer_construction: --jobs must be at least 1")
    sale = subprocess.run(["git", "-C", str(RACINE), "status", "--porcelain", "--untracked-files=normal"],
                          capture_output=True, text=True, check=True).stdout
    if sale.strip():
        sys.exit("mesurer_construction: the work tree has uncommitted changes; the measure is of a commit, "
                 "so commit or stash them first:\n" + sale)
    commit = subprocess.run(["git", "-C", str(RACINE), "rev-parse", "HEAD"], capture_output=True, text=True,
                            check=True).stdout.strip()

    sortie_dir = RACINE / "build" / "mesures" / f"{datetime.datetime.now():%Y%m%d-%H%M}-{commit[:8]}"
    sortie_dir.mkdir(parents=True, exist_ok=True)
    clone = pathlib.Path(tempfile.mkdtemp(prefix="ks-mesure-")) / "ks"
    try:
        subprocess.run(["git", "clone", "--quiet", str(RACINE), str(clone)], check=True)
        subprocess.run(["git", "-C", str(clone), "checkout", "--quiet", commit], check=True)
        env = dict(os.environ, CCACHE_DISABLE="1")
        env.pop("KS_BASE_INCLUSIONS", None)
        resultats = []
        for preset in presets:
            print(f"mesurer_construction: {preset} (load {charge()})", flush=True)
            r = mesurer_preset(clone, preset, args, env, sortie_dir)
            resultats.append(r)
            with open(sortie_dir / f"etapes-{preset}.json", "w") as f:
                json.dump(r, f, indent=1)
        texte = rapport(commit, args, resultats, lignes_par_bibliotheque(clone))
        (sortie_dir / "rapport.md").write_text(texte + "\n")
        print(texte)
        print(f"\nmesurer_construction: report and steps in {sortie_dir}")
    finally:
        if args.garder:
            print(f"mesurer_construction: the clone stays in {clone}")
        else:
            shutil.rmtree(clone.parent, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
