#!/usr/bin/env python3
"""Summary of `./ks bench` runs: for each program, the load beside it and the
lines it printed after Google Benchmark's table (its medians, ratios and
goals), as Markdown. Usage: resume_bancs.py <figures folder>...; given
several folders (build/bench/figures/*, oldest first), each program's latest
output is the one summed up."""
import pathlib
import re
import sys

# A row of Google Benchmark's console table: name, time, CPU time, iterations.
LIGNE_TABLE = re.compile(r"^\S+\s+[\d.]+ (ns|us|ms|s|%)\s+[\d.]+ (ns|us|ms|s|%)\s+\d+")
SEPARATEUR = re.compile(r"^-{10,}$")
COULEUR = re.compile(r"\x1b\[[0-9;]*m")


def resume(texte: str) -> tuple[str, str, list[str]]:
    lignes = COULEUR.sub("", texte).splitlines()
    avant = next((l for l in lignes if l.startswith("load before:")), "")
    apres = next((l for l in lignes if l.startswith("load after:")), "")
    derniere = -1
    for i, l in enumerate(lignes):
        if LIGNE_TABLE.match(l) or SEPARATEUR.match(l):
            derniere = i
    if derniere < 0:
        return avant, apres, ["(no line ran to its end)"]
    fin = [l for l in lignes[derniere + 1:] if l.strip() and not l.startswith("load ")]
    erreurs = [l for l in lignes if "ERROR OCCURRED" in l or l.startswith("exit status")]
    return avant, apres, fin + erreurs


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    dossiers = [pathlib.Path(d) for d in sys.argv[1:]]
    derniers: dict[str, pathlib.Path] = {}
    for dossier in dossiers:
        for f in dossier.glob("bench_*.txt"):
            derniers[f.stem] = f
    print(f"# Benchmarks (runs {', '.join(d.name for d in dossiers)})\n")
    for nom in sorted(derniers):
        f = derniers[nom]
        avant, apres, fin = resume(f.read_text(errors="replace"))
        print(f"## {nom} (run {f.parent.name})\n\n{avant}; {apres}\n")
        if fin:
            print("```")
            print("\n".join(fin))
            print("```")
        else:
            print("(no summary printed: the table above in the program's output)")
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
