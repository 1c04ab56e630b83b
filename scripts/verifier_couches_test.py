#!/usr/bin/env python3
"""Cases of verifier_couches.py over a small tree of its own: each case adds
one include to one file and says whether the check must refuse it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent / "verifier_couches.py"

ORDRE = """library order: core < database < model
core folder order: objects < system
database folder order: xi < base
"""

FICHIERS = [
    "core/Core.h", "core/Core.cpp", "core/objects/Objet.h", "core/system/Flux.h", "core/system/Flux_test.cpp",
    "core/testing/SystemeTest.h", "core/testing/ObjetsTest.h",
    "database/Database.h", "database/Database.cpp", "database/xi/Xi.h", "database/xi/Xi.cpp",
    "database/xi/Xi_test.cpp", "database/xi/Xi_fuzz.cpp", "database/base/Base.h", "database/base/Base_test.cpp",
    "database/testing/BaseEssai.h", "model/Model.cpp", "model/Model.h",
]

# (file, include, refused)
CAS = [
    ("database/base/Base.h", "database/xi/Xi.h", False),          # a lower folder
    ("database/xi/Xi.cpp", "database/base/Base.h", True),         # a higher folder
    ("database/xi/Xi.h", "model/Model.h", True),                  # a higher library
    ("model/Model.cpp", "database/base/Base.h", False),           # a lower library
    ("core/system/Flux.h", "database/xi/Xi.h", True),             # the core into the database
    ("database/xi/Xi.cpp", "core/system/Flux.h", False),          # any folder of a lower library
    ("database/xi/Xi.cpp", "database/testing/BaseEssai.h", True),  # testing/ outside a test
    ("database/xi/Xi_test.cpp", "database/testing/BaseEssai.h", True),  # reaches base/ through it
    ("database/xi/Xi_fuzz.cpp", "database/testing/BaseEssai.h", True),  # a fuzz target counts as a test
    ("database/base/Base_test.cpp", "database/testing/BaseEssai.h", False),
    ("core/system/Flux_test.cpp", "core/testing/SystemeTest.h", False),
    ("core/system/Flux_test.cpp", "core/testing/ObjetsTest.h", False),
    ("database/xi/Xi.cpp", "database/Database.h", True),          # the library's start outside a test
    ("database/xi/Xi_test.cpp", "database/Database.h", False),
    ("model/Model.cpp", "database/Database.h", False),            # the top of the library above
    ("database/Database.cpp", "database/base/Base.h", False),     # the top sees every folder
    ("core/objects/Objet.h", "core/Core.h", True),
]


class TestVerifierCouches(unittest.TestCase):
    def arbre(self, racine, ajout=None):
        (racine / "docs").mkdir()
        (racine / "docs" / "ARCHITECTURE.md").write_text("```\n" + ORDRE + "```\n")
        contenus = {f: "#pragma once\n" for f in FICHIERS}
        # A shared test header that builds on base/ through another one.
        contenus["database/testing/BaseEssai.h"] += '#include "database/base/Base.h"\n'
        contenus["core/testing/ObjetsTest.h"] += '#include "core/objects/Objet.h"\n'
        if ajout:
            contenus[ajout[0]] += f'#include "{ajout[1]}"\n'
        for chemin, contenu in contenus.items():
            fichier = racine / "src" / chemin
            fichier.parent.mkdir(parents=True, exist_ok=True)
            fichier.write_text(contenu)

    def verifier(self, racine):
        r = subprocess.run([sys.executable, str(SCRIPT), str(racine)], capture_output=True, text=True)
        return r.returncode, r.stdout

    def test_un_arbre_en_ordre_passe(self):
        with tempfile.TemporaryDirectory() as d:
            self.arbre(pathlib.Path(d))
            code, sortie = self.verifier(pathlib.Path(d))
            self.assertEqual(code, 0, sortie)

    def test_cas(self):
        for fichier, inclus, refuse in CAS:
            with self.subTest(fichier=fichier, inclus=inclus), tempfile.TemporaryDirectory() as d:
                self.arbre(pathlib.Path(d), (fichier, inclus))
                code, sortie = self.verifier(pathlib.Path(d))
                self.assertEqual(code, 1 if refuse else 0, sortie)
                if refuse:
                    # The fault names the file, its line and the include.
                    self.assertIn(f"src/{fichier}:2: includes {inclus}", sortie)

    def test_un_dossier_sans_place_est_refuse(self):
        with tempfile.TemporaryDirectory() as d:
            racine = pathlib.Path(d)
            self.arbre(racine)
            (racine / "src" / "database" / "nouveau").mkdir()
            code, sortie = self.verifier(racine)
            self.assertEqual(code, 1)
            self.assertIn("src/database/nouveau/: folder without a place", sortie)


if __name__ == "__main__":
    unittest.main()
