#!/usr/bin/env python3
"""Cases of generer_tables.py: the real list reads clean and makes the parts'
includes; over a small tree of its own, each fault of an entry, of the list
and of the units is refused with its file, its line and the table named,
a table left out of the list and a table listed twice among them."""

import contextlib
import io
import os
import pathlib
import sys
import tempfile
import unittest

ICI = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(ICI))
import generer_tables as generateur  # noqa: E402

RACINE = ICI.parent / "src"

# A list of three tables, one a part (the fourth holds a table of older files).
LISTE = """// a list of tables
#if !defined(KS_PARTIE_TABLES) || KS_PARTIE_TABLES == 1
KS_LIGNE_TABLE(1, Pays, "PAYS", (), (), KS_NON_VERIFIEE, (this), KS_SERVICE(TypeDeClientPlanning))
#endif
#if !defined(KS_PARTIE_TABLES) || KS_PARTIE_TABLES == 2
KS_LIGNE_TABLE(2, Civilite, "CIVILITE", (), (KS_AVANT(TNetCiviliteAvant10_0_2, 10, 0, 2)), KS_VERIFIEE_PAR(F), (this), KS_SANS_SERVICE)
#endif
#if !defined(KS_PARTIE_TABLES) || KS_PARTIE_TABLES == 3
KS_LIGNE_TABLE(3, Cours, "COURS", (7, 0, 0, 0),
               (KS_AVANT(TNetCoursAvant10_0_0, 10, 0, 0) KS_AVANT(TNetCoursAvant12_0_0, 12, 0, 0)), KS_VERIFIEE,
               (this, ParametresTemps()), KS_SERVICE_ET_SERVEUR_PLACE(3, ListeEtBase, TypeDeClientPlanning))
#endif
#if !defined(KS_PARTIE_TABLES) || KS_PARTIE_TABLES == 4
KS_LIGNE_TABLE_ANCIENNE(4, Photo, "PHO", (10, 0, 0, 0), (), (11, 0, 0), KS_SANS_SERVICE)
#endif
#undef KS_LIGNE_TABLE
"""

UNITES = {
    "model/tables/TableKS_Pays.h": "class TXiPays;\nclass TXiPays : public TXiSchema<TypePays> {\n};\n",
    "model/tables/TableKS_Civilite.h": "class TXiCivilite final : public TXiSchema<TypeCivilite> {};\n",
    "model/tables/TableKS_Cours.h": "struct TXiCours {\n};\n",
    "model/stockage/NetTableKS_Pays.cpp":
        "TNetXi* TInstanciateurPays::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {}\n",
    "model/stockage/NetTableKS_Civilite.cpp":
        "TNetXi* TInstanciateurCivilite::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {}\n",
    "model/stockage/NetTableKS_Cours.cpp": "\n\nTNetXi* TInstanciateurCours::Instancier(TNetBase* A, const TLigneTableKS& L) {}\n"
                                           "TNetXi* TInstanciateurPhoto::Instancier(TNetBase* A, const TLigneTableKS& L) {}\n",
    "model/interfaces/ServiceKS_Pays.ksi": "",
    "model/interfaces/ServiceKS_Cours.ksi": "",
}


class Arbre:
    """A source tree of its own with the list and the units above, changed as a case says."""

    def __init__(self, dossier):
        self.racine = pathlib.Path(dossier) / "src"
        self.liste = self.racine / "model" / "base" / "ListeTablesKS.def"
        self.sortie = pathlib.Path(dossier) / "genere"
        for chemin, texte in UNITES.items():
            self.ecrire(chemin, texte)
        self.ecrire("model/base/ListeTablesKS.def", LISTE)

    def ecrire(self, chemin, texte):
        fichier = self.racine / chemin
        fichier.parent.mkdir(parents=True, exist_ok=True)
        fichier.write_text(texte, encoding="utf-8")

    def generer(self, liste=None, racine=None):
        erreurs = io.StringIO()
        with contextlib.redirect_stderr(erreurs):
            code = generateur.main(["--liste", str(liste or self.liste), "--racine", str(racine or self.racine),
                                    "--sortie", str(self.sortie)])
        return code, erreurs.getvalue().strip()


class CasGenerateurTables(unittest.TestCase):
    def setUp(self):
        self.temporaire = tempfile.TemporaryDirectory()
        self.arbre = Arbre(self.temporaire.name)

    def tearDown(self):
        self.temporaire.cleanup()

    def test_la_liste_du_programme(self):
        code, erreurs = self.arbre.generer(RACINE / "model" / "base" / "ListeTablesKS.def", RACINE)
        self.assertEqual((code, erreurs), (0, ""))
        for partie in range(1, 5):
            texte = (self.arbre.sortie / f"TablesBaseXiKS{partie}_Entetes.h").read_text(encoding="utf-8")
            for ligne in texte.splitlines():
                if ligne.startswith("#include"):
                    self.assertTrue((RACINE / ligne.split('"')[1]).is_file(), ligne)
        premiere = (self.arbre.sortie / "TablesBaseXiKS1_Entetes.h").read_text(encoding="utf-8")
        self.assertIn('#include "model/tables/TableKS_Civilite.h"', premiere)
        self.assertIn('#include "model/utilisateurs/BaseUtilisateurs.h"', premiere)

    def test_un_arbre_sain_et_ses_inclusions(self):
        self.assertEqual(self.arbre.generer(), (0, ""))
        parties = [(self.arbre.sortie / f"TablesBaseXiKS{p}_Entetes.h").read_text(encoding="utf-8")
                   for p in range(1, 5)]
        self.assertTrue(parties[0].endswith('#pragma once\n\n#include "model/tables/TableKS_Pays.h"\n'))
        self.assertIn('#include "model/tables/TableKS_Cours.h"', parties[2])
        self.assertTrue(parties[3].endswith("#pragma once\n\n"), "a table of older files has no header")
        # An unchanged output is not written again (its users are not rebuilt).
        fichier = self.arbre.sortie / "TablesBaseXiKS1_Entetes.h"
        os.utime(fichier, (1, 1))
        self.assertEqual(self.arbre.generer(), (0, ""))
        self.assertEqual(fichier.stat().st_mtime, 1)

    def test_une_table_oubliee_ou_listee_deux_fois(self):
        cas = [
            ("a table's units without its entry",
             {"model/stockage/NetTableKS_Oubliee.cpp":
                  "// its stored unit\nTNetXi* TInstanciateurOubliee::Instancier(TNetBase* A, const TLigneTableKS& L) {}\n"},
             None,
             "model/stockage/NetTableKS_Oubliee.cpp:2: TInstanciateurOubliee::Instancier: the table Oubliee is left "
             "out of the list of tables (ListeTablesKS.def has no entry of it)"),
            ("a table listed twice", {},
             LISTE.replace('KS_LIGNE_TABLE(2, Civilite, "CIVILITE"', 'KS_LIGNE_TABLE(2, Pays, "CIVILITE"'),
             "{liste}:6: the entry of Pays: listed twice (first at line 3)"),
        ]
        for nom, unites, liste, attendu in cas:
            with self.subTest(nom):
                arbre = Arbre(tempfile.mkdtemp(dir=self.temporaire.name))
                for chemin, texte in unites.items():
                    arbre.ecrire(chemin, texte)
                if liste:
                    arbre.ecrire("model/base/ListeTablesKS.def", liste)
                self.assertEqual(arbre.generer(), (1, attendu.format(liste=arbre.liste)))

    def test_une_entree_illisible_est_nommee(self):
        civilite = 'KS_LIGNE_TABLE(2, Civilite, "CIVILITE", (), (KS_AVANT(TNetCiviliteAvant10_0_2, 10, 0, 2)), ' \
                   'KS_VERIFIEE_PAR(F), (this), KS_SANS_SERVICE)'
        cas = [
            ("a column missing", civilite.replace(", KS_SANS_SERVICE", ""),
             "6: the entry of Civilite: 7 columns where KS_LIGNE_TABLE has 8"),
            ("a name that is none", civilite.replace("Civilite,", "civ ilite,"),
             "6: an entry that cannot be read: the name civ ilite is no table name"),
            ("a rank", civilite.replace("(2,", "(deux,"), "6: the entry of Civilite: the rank deux is no number"),
            ("a registered name", civilite.replace('"CIVILITE"', "CIVILITE"),
             "6: the entry of Civilite: the registered name CIVILITE is no text"),
            ("a version", civilite.replace("(), (KS_AVANT", "(10, a), (KS_AVANT"),
             "6: the entry of Civilite: the first version (10, a) is not (numbers) or ()"),
            ("an older layout", civilite.replace("KS_AVANT(TNetCiviliteAvant10_0_2, 10, 0, 2)", "TNetCivilite"),
             "6: the entry of Civilite: the older layouts hold what is no KS_AVANT(Class, version): TNetCivilite"),
            ("older layouts out of order",
             civilite.replace("KS_AVANT(TNetCiviliteAvant10_0_2, 10, 0, 2)",
                              "KS_AVANT(TNetCiviliteAvant11_0_0, 11, 0, 0) KS_AVANT(TNetCiviliteAvant10_0_2, 10, 0, 2)"),
             "6: the entry of Civilite: the older layout TNetCiviliteAvant10_0_2 is not read below a later version "
             "than TNetCiviliteAvant11_0_0"),
            ("a verification", civilite.replace("KS_VERIFIEE_PAR(F)", "VERIFIEE"),
             "6: the entry of Civilite: the verification VERIFIEE is none of"),
            ("a service", civilite.replace("KS_SANS_SERVICE", "KS_SERVICE(Planning)"),
             "6: the entry of Civilite: the service KS_SERVICE(Planning) is none of"),
            ("a parenthesis never closed", civilite[:-1], "6: the entry of Civilite: its parenthesis is never closed"),
            ("a line that is no entry", civilite + "\nKS_TABLE(5)", "7: a line that is no entry: KS_TABLE(5)"),
        ]
        for nom, remplacement, attendu in cas:
            with self.subTest(nom):
                self.arbre.ecrire("model/base/ListeTablesKS.def", LISTE.replace(civilite, remplacement))
                code, erreurs = self.arbre.generer()
                self.assertEqual(code, 1)
                self.assertTrue(erreurs.startswith(f"{self.arbre.liste}:{attendu}"), erreurs)

    def test_une_liste_qui_ne_tient_pas(self):
        cas = [
            ("a rank skipped", LISTE.replace("(3, Cours", "(4, Cours").replace("(4, Photo", "(5, Photo"),
             "9: the entry of Cours: rank 4 where rank 3 is due"),
            ("a registered name twice", LISTE.replace('"COURS"', '"PAYS"'),
             '9: the entry of Cours: the registered name "PAYS" is Pays\'s already'),
            ("a service's place twice",
             LISTE.replace("KS_SERVICE(TypeDeClientPlanning))", "KS_SERVICE_PLACE(3, ServiceKS, TypeDeClientPlanning))"),
             "9: the entry of Cours: its service takes place 3, Pays's already"),
            ("an entry outside the parts",
             LISTE.replace("#if !defined(KS_PARTIE_TABLES) || KS_PARTIE_TABLES == 2\nKS_LIGNE_TABLE(2, Civilite",
                           "KS_LIGNE_TABLE(2, Civilite"),
             "5: the entry of Civilite: outside the 4 parts"),
            ("parts out of order", LISTE.replace("KS_PARTIE_TABLES == 3", "KS_PARTIE_TABLES == 4"),
             "8: part 4 where part 3 is due"),
        ]
        for nom, liste, attendu in cas:
            with self.subTest(nom):
                self.arbre.ecrire("model/base/ListeTablesKS.def", liste)
                code, erreurs = self.arbre.generer()
                self.assertEqual(code, 1)
                self.assertEqual(erreurs, f"{self.arbre.liste}:{attendu}")

    def test_une_table_sans_ses_unites(self):
        cas = [
            ("no class", "model/tables/TableKS_Civilite.h", "class TXiCivilite;\n",
             "6: the entry of Civilite: no header of model/tables/ or model/utilisateurs/ declares its class TXiCivilite"),
            ("a class twice", "model/tables/TableKS_Autre.h", "class TXiPays {};\n",
             "3: the entry of Pays: its class TXiPays is declared twice (model/tables/TableKS_Autre.h, "
             "model/tables/TableKS_Pays.h)"),
            ("no instanciator", "model/stockage/NetTableKS_Civilite.cpp", "// written later\n",
             "6: the entry of Civilite: its instanciator TInstanciateurCivilite::Instancier is defined in no unit of "
             "model/stockage/"),
        ]
        for nom, chemin, texte, attendu in cas:
            with self.subTest(nom):
                arbre = Arbre(tempfile.mkdtemp(dir=self.temporaire.name))
                arbre.ecrire(chemin, texte)
                code, erreurs = arbre.generer()
                self.assertEqual(code, 1)
                self.assertEqual(erreurs, f"{arbre.liste}:{attendu}")
        (self.arbre.racine / "model" / "interfaces" / "ServiceKS_Pays.ksi").unlink()
        self.assertEqual(self.arbre.generer(), (1, f"{self.arbre.liste}:3: the entry of Pays: its service's interface "
                                                   "is defined nowhere (no model/interfaces/ServiceKS_Pays.ksi)"))


if __name__ == "__main__":
    unittest.main()
