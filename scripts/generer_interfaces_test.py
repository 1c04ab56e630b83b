#!/usr/bin/env python3
"""Cases of generer_interfaces.py: the grammar and the C++ forms, each error
with its file and line, and one golden output (testdata/interfaces)."""

import contextlib
import io
import os
import pathlib
import sys
import tempfile
import unittest

ICI = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(ICI))
import generer_interfaces as generateur  # noqa: E402

DONNEES = ICI / "testdata" / "interfaces"
CARTE = DONNEES / "Types.map"
GUID = "{0B325C63-CA36-42AB-A33F-60A3514733AC}"


class Generation:
    """Runs the generator over definition texts written in a temporary folder."""

    def __init__(self, dossier):
        self.dossier = pathlib.Path(dossier)

    def ecrire(self, nom, texte):
        (self.dossier / nom).write_text(texte, encoding="utf-8")

    def generer(self, texte, nom="Essai.ksi", carte=CARTE):
        self.ecrire(nom, texte)
        erreurs = io.StringIO()
        with contextlib.redirect_stderr(erreurs):
            code = generateur.main(["--types", str(carte), "--entree", str(self.dossier / nom),
                                    "--inclusion", "essai/Essai.h", "--sortie", str(self.dossier / "sortie")])
        base = self.dossier / "sortie" / os.path.splitext(nom)[0]
        if code != 0:
            return code, erreurs.getvalue().strip(), None, None
        return (code, "", pathlib.Path(str(base) + ".h").read_text(encoding="utf-8"),
                pathlib.Path(str(base) + "_genere.cpp").read_text(encoding="utf-8"))


class CasGenerateur(unittest.TestCase):
    def setUp(self):
        self.temporaire = tempfile.TemporaryDirectory()
        self.g = Generation(self.temporaire.name)

    def tearDown(self):
        self.temporaire.cleanup()

    def test_grammaire_et_formes_cpp(self):
        code, erreurs, entete, source = self.g.generer(f"""
            // every form
            INTERFACE IEssai(iinvokable) {GUID.lower()}
              procedure Simple;
              procedure Formes(AEntier: integer; const ACst: Integer; var AVar: Integer; out ASortie: Cardinal;
                               ATexte: String; const ATexteCst: string; var ATexteVar: string;
                               ARes: IResultat; const AResCst: IResultat; var AResVar: IResultat; out AResOut: IResultat;
                               const AOuvert: array of Cardinal; AOuvertValeur: array of string;
                               ARecord: TypeEssai; var ARecordVar: TypeEssai; A, B: Boolean);
              function Entier: Integer;
              function Texte(): string;
              function Resultat: IResultat;
            END;
        """)
        self.assertEqual(code, 0, erreurs)
        attendus = [
            f'KS_INTERFACE(IEssai, "{GUID}")',
            "struct IEssai : virtual IInvokable {",
            "virtual void Simple() = 0;",
            "virtual void Formes(int32_t AEntier, const int32_t& ACst, int32_t& AVar, uint32_t& ASortie, "
            "const QString& ATexte, const QString& ATexteCst, QString& ATexteVar, IResultat* ARes, "
            "IResultat* AResCst, Ptr<IResultat>& AResVar, Ptr<IResultat>& AResOut, "
            "std::span<const uint32_t> AOuvert, std::span<const QString> AOuvertValeur, const TypeEssai& ARecord, "
            "TypeEssai& ARecordVar, bool A, bool B) = 0;",
            "virtual int32_t Entier() = 0;",
            "virtual QString Texte() = 0;",
            "virtual Ptr<IResultat> Resultat() = 0;",
            "#include <span>",
            '#include "core/essai/TypeEssai.h"',
            "void EnregistrerInterfaces_Essai();",
        ]
        for a in attendus:
            self.assertIn(a, entete)
        # The header holds the interface only: no table, forwarder nor dispatcher.
        self.assertNotIn("TDeclaration", entete)
        self.assertNotIn("Executer", entete)
        # The frame: the result first, then the interface, then the parameters; numbers from 3.
        self.assertIn("void* TrameAppel_[] = {&Result, static_cast<IEssai*>(this)};", source)
        self.assertIn("FConcentrateur.Executer(3, TrameAppel_);", source)
        self.assertIn("FConcentrateur.Executer(7, TrameAppel_);", source)
        # Over a direct target, the target's method with the forwarder's own arguments.
        self.assertIn("    if (void* cible_ = FConcentrateur.CibleDirecte()) return static_cast<IEssai*>(cible_)->Entier();\n",
                      source)
        self.assertIn("static_cast<IEssai*>(cible_)->Formes(AEntier, ACst, AVar, ASortie, ATexte, ATexteCst, ATexteVar, "
                      "ARes, AResCst, AResVar, AResOut, AOuvert, AOuvertValeur, ARecord, ARecordVar, A, B);", source)
        self.assertIn('{"AOuvert", {TypeDrapeauParametre::pfConst, TypeDrapeauParametre::pfArray}, '
                      "&TypeInfo<uint32_t>}", source)
        self.assertIn('{"AResOut", {TypeDrapeauParametre::pfOut}, &TypeInfo<Ptr<IResultat>>}', source)
        self.assertIn("*static_cast<Ptr<IResultat>*>(ATrame[0]) = static_cast<IEssai*>(AInterface)->Resultat();", source)
        self.assertIn("*static_cast<IResultat* const*>(ATrame[8])", source)
        self.assertIn("*static_cast<Ptr<IResultat>*>(ATrame[10])", source)

    def test_objets_passes_par_adresse(self):
        # An object of a class travels as its address: T* in (const or not),
        # T*& var or out; the frame slot holds the T*.
        code, erreurs, entete, source = self.g.generer(f"""
            interface IEssai(IInvokable) {GUID}
              procedure Lire(AFlux: TEssaiObjet; const AFluxCst: TEssaiObjet; var AFluxVar: TEssaiObjet;
                             out AFluxOut: TEssaiObjet);
            end;
        """)
        self.assertEqual(code, 0, erreurs)
        self.assertIn("virtual void Lire(TEssaiObjet* AFlux, TEssaiObjet* AFluxCst, TEssaiObjet*& AFluxVar, "
                      "TEssaiObjet*& AFluxOut) = 0;", entete)
        self.assertIn('#include "core/essai/EssaiObjet.h"', entete)
        self.assertIn('{"AFlux", {}, &TypeInfo<TEssaiObjet*>}', source)
        self.assertIn("*static_cast<TEssaiObjet* const*>(ATrame[1])", source)
        self.assertIn("*static_cast<TEssaiObjet**>(ATrame[4])", source)
        code, erreurs, _, _ = self.g.generer(f"interface IEssai(IInvokable) {GUID}\n"
                                             "  procedure P(const A: array of TEssaiObjet);\nend;\n")
        self.assertEqual(code, 1)
        self.assertIn("Essai.ksi:2: unsupported open array of objects 'TEssaiObjet'", erreurs)

    def test_erreurs(self):
        debut = f"interface IEssai(IInvokable) {GUID}\n"
        cas = [
            (debut + "  procedure P(A: Inconnu);\nend;\n", 2, "unknown type 'Inconnu'"),
            (debut + "  function F: Inconnu;\nend;\n", 2, "unknown type 'Inconnu'"),
            ("interface IEssai(IInvokable) {0B325C63-CA36-42AB-A33F-60A3514733A}\nend;\n", 1, "bad GUID"),
            ("interface IEssai(IInvokable) {0B325C63CA3642ABA33F60A3514733AC}\nend;\n", 1, "bad GUID"),
            ("interface IEssai(IInvokable)\n  procedure P;\nend;\n", 2, "expected the interface GUID"),
            (debut + "  procedure P;\n  procedure Q;\n  function p: Integer;\nend;\n", 4, "duplicate method 'p'"),
            (debut + "  procedure P(constref A: Integer);\nend;\n", 2, "unsupported parameter flag 'constref'"),
            (debut + "  procedure P(var A: array of Integer);\nend;\n", 2, "unsupported flag 'var' on an open array"),
            (debut + "  procedure P(out A: array of Integer);\nend;\n", 2, "unsupported flag 'out' on an open array"),
            (debut + "  procedure P(const A: array of IResultat);\nend;\n", 2, "unsupported open array of interfaces"),
            (debut + "  function F: array of Integer;\nend;\n", 2, "an open array is a parameter form"),
            (debut + "  procedure P(A: Integer; a: Integer);\nend;\n", 2, "duplicate parameter 'a'"),
            (debut + "  procedure _AddRef;\nend;\n", 2, "'_AddRef' is a method of every interface"),
            (debut + "  procedure P: Integer;\nend;\n", 2, "declare it as a function"),
            ("interface IEssai(IAutre) " + GUID + "\nend;\n", 1, "unknown parent interface 'IAutre'"),
            (debut + "end;\n" + debut.replace("IEssai", "IDeux") + "end;\n", 3, "already names 'IEssai'"),
            (debut + "end;\n" + debut.replace(GUID, GUID.replace("AC}", "AD}")) + "end;\n", 3,
             "interface 'IEssai' declared twice"),
            (debut + "  procedure P;\n", 2, "has no 'end;'"),
            (debut + "  procedure P(A: Integer\nend;\n", 3, "expected ')', found 'end'"),
            (debut + "  procedure P; #\nend;\n", 2, "unexpected character '#'"),
            ('uses "Absent.ksi";\n', 1, "used file 'Absent.ksi' not found"),
            ("// nothing\n", 1, "no interface declared"),
            (debut + "  function F: Integer; sanssignature;\nend;\n", 2, "marked sanssignature"),
            (debut + "  procedure P(A: Integer); sanssignature;\nend;\n", 2, "marked sanssignature"),
            (debut + "  procedure P; sanssignature\nend;\n", 3, "expected ';', found 'end'"),
        ]
        for texte, ligne, message in cas:
            with self.subTest(message=message, texte=texte):
                code, erreurs, _, _ = self.g.generer(texte)
                self.assertEqual(code, 1)
                self.assertTrue(erreurs.startswith(f"{self.g.dossier / 'Essai.ksi'}:{ligne}: "), erreurs)
                self.assertIn(message, erreurs)

    def test_erreur_dans_un_fichier_utilise_ou_la_carte(self):
        self.g.ecrire("Parent.ksi", f"interface IParent(IInvokable) {GUID}\n  procedure P(A: Inconnu);\nend;\n")
        code, erreurs, _, _ = self.g.generer('uses "Parent.ksi";\n')
        self.assertEqual(code, 1)
        self.assertTrue(erreurs.startswith(f"{self.g.dossier / 'Parent.ksi'}:2: "), erreurs)
        carte = self.g.dossier / "Mauvaise.map"
        carte.write_text("Integer scalaire int32_t\nTexte chaine QString\n", encoding="utf-8")
        code, erreurs, _, _ = self.g.generer(f"interface IEssai(IInvokable) {GUID}\nend;\n", carte=carte)
        self.assertEqual(code, 1)
        self.assertTrue(erreurs.startswith(f"{carte}:2: unknown category 'chaine'"), erreurs)

    def test_les_methodes_heritees_viennent_d_abord(self):
        self.g.ecrire("Parent.ksi", "interface IParent(IInvokable) {A1B2C3D4-0000-4000-8000-00000000000A}\n"
                                    "  procedure Un;\n  procedure Deux;\nend;\n")
        code, erreurs, entete, source = self.g.generer(
            f'uses "Parent.ksi";\ninterface IEnfant(IParent) {GUID}\n  procedure Trois;\nend;\n')
        self.assertEqual(code, 0, erreurs)
        self.assertIn("struct IEnfant : virtual IParent {", entete)
        self.assertIn('#include "Parent.h"', entete)
        self.assertNotIn("virtual void Un()", entete)
        # The forwarder serves the inherited methods too, numbered first; so does
        # the dispatcher's table, each method called through the interface.
        for numero, nom in ((3, "Un"), (4, "Deux"), (5, "Trois")):
            self.assertIn(f"  KS_CODE_INTERFACE_GENERE void {nom}() override {{\n"
                          f"    if (void* cible_ = FConcentrateur.CibleDirecte()) return static_cast<IEnfant*>(cible_)->{nom}();\n"
                          f"    void* TrameAppel_[] = {{static_cast<IEnfant*>(this)}};\n"
                          f"    FConcentrateur.Executer({numero}, TrameAppel_);", source)
            self.assertIn(f"void Methode_IEnfant_{numero}(void* AInterface, void* const* ATrame) {{\n"
                          f"  static_cast<IEnfant*>(AInterface)->{nom}();\n}}", source)
        self.assertIn("  if (uint32_t(AIndice) - 3u < 3u) return MethodesDistribuees_IEnfant[AIndice - 3](AInterface, ATrame);",
                      source)
        self.assertIn("&Distribuer_IEnfant, MethodesDistribuees_IEnfant, 3};", source)
        self.assertIn("&DeclarationInterface_IParent, MethodesDeclarees_IEnfant, 1}", source)
        # The refusing base refuses the inherited methods through the parent's.
        refus = (self.g.dossier / "sortie" / "Essai_Refus.h").read_text(encoding="utf-8")
        self.assertIn('#include "Parent_Refus.h"', refus)
        self.assertIn("class TRefusEssai<IEnfant> : public virtual TRefusEssai<IParent>, public virtual IEnfant {", refus)
        self.assertIn('  void Trois() override { RefuserAppelEssai("IEnfant", "Trois"); }', refus)
        self.assertNotIn("Un()", refus)
        # A redeclared inherited method is a duplicate.
        code, erreurs, _, _ = self.g.generer(
            f'uses "Parent.ksi";\ninterface IEnfant(IParent) {GUID}\n  procedure deux;\nend;\n')
        self.assertEqual(code, 1)
        self.assertIn("Essai.ksi:3: duplicate method 'deux'", erreurs)

    def test_methode_sans_signature(self):
        self.g.ecrire("Parent.ksi", "interface IParent(IInvokable) {A1B2C3D4-0000-4000-8000-00000000000A}\n"
                                    "  procedure Un;\n  procedure Inconnue; SansSignature;\nend;\n")
        code, erreurs, entete, source = self.g.generer(
            f'uses "Parent.ksi";\ninterface IEnfant(IParent) {GUID}\n  procedure Trois;\n'
            f'  procedure Autre; sanssignature;\nend;\n')
        self.assertEqual(code, 0, erreurs)
        # Its number is kept (the declaration table flags it), its C++ method is not written.
        self.assertIn('{"Autre", nullptr, nullptr, 0, true},', source)
        self.assertIn('{"Trois", nullptr, nullptr, 0},', source)
        self.assertIn("// Autre: signature not fixed yet", entete)
        self.assertNotIn("Autre", (self.g.dossier / "sortie" / "Essai_Refus.h").read_text(encoding="utf-8"))
        self.assertNotIn("Autre()", entete + source)
        self.assertNotIn("Inconnue()", source)
        # Its dispatcher function refuses the call, naming the interface that
        # declares it (the parent for the inherited one); the others stay in place.
        self.assertIn('void Methode_IEnfant_4(void* AInterface, void* const* ATrame) {\n'
                      '  RefuserMethodeSansSignature("IParent", "Inconnue");', source)
        self.assertIn('void Methode_IEnfant_6(void* AInterface, void* const* ATrame) {\n'
                      '  RefuserMethodeSansSignature("IEnfant", "Autre");', source)
        self.assertIn("  static_cast<IEnfant*>(AInterface)->Trois();", source)
        self.assertIn("FConcentrateur.Executer(5, TrameAppel_);", source)

    def test_fautes_declarees(self):
        # The faults a method declares: a table of their descriptions beside
        # its parameters, the header of their classes in the source only; a
        # method without one is written as before.
        code, erreurs, entete, source = self.g.generer(f"""
            interface IEssai(IInvokable) {GUID}
              function Creer(const ANom: string): Boolean; raises REEssai, REAutre;
              procedure Vider; Raises REAutre;
              procedure Simple;
            end;
        """)
        self.assertEqual(code, 0, erreurs)
        self.assertIn("static constexpr TFonctionTypeInfo FautesDeclarees_IEssai_0[] = "
                      "{&TypeInfo<REEssai>, &TypeInfo<REAutre>};", source)
        self.assertIn('{"Creer", &TypeInfo<bool>, ParametresDeclares_IEssai_0, 1, false, FautesDeclarees_IEssai_0, 2},',
                      source)
        self.assertIn('{"Vider", nullptr, nullptr, 0, false, FautesDeclarees_IEssai_1, 1},', source)
        self.assertIn('{"Simple", nullptr, nullptr, 0},', source)
        self.assertIn('#include "core/invocation/ConcentrateurDInterface.h"\n#include "core/essai/FautesEssai.h"\n\n'
                      "namespace ks {", source)
        self.assertNotIn("FautesEssai", entete)
        self.assertNotIn("REEssai", entete)
        debut = f"interface IEssai(IInvokable) {GUID}\n"
        cas = [
            (debut + "  procedure P; raises RInconnue;\nend;\n", 2, "unknown fault class 'RInconnue'"),
            (debut + "  procedure P; raises IResultat;\nend;\n", 2, "'IResultat' is not a fault class"),
            (debut + "  procedure P; raises REEssai, reessai;\nend;\n", 2, "fault 'reessai' declared twice on 'P'"),
            (debut + "  procedure P(A: REEssai);\nend;\n", 2, "'REEssai' is a fault class"),
            (debut + "  function F: REEssai;\nend;\n", 2, "'REEssai' is a fault class"),
            (debut + "  procedure P; raises REEssai\nend;\n", 3, "expected ';', found 'end'"),
            (debut + "  procedure P; raises;\nend;\n", 2, "expected a fault class name"),
            (debut + "  procedure P; raises REEssai; sanssignature;\nend;\n", 2, "marked sanssignature"),
        ]
        for texte, ligne, message in cas:
            with self.subTest(message=message):
                code, erreurs, _, _ = self.g.generer(texte)
                self.assertEqual(code, 1)
                self.assertTrue(erreurs.startswith(f"{self.g.dossier / 'Essai.ksi'}:{ligne}: "), erreurs)
                self.assertIn(message, erreurs)

    def test_sortie_de_reference(self):
        with tempfile.TemporaryDirectory() as sortie:
            code = generateur.main(["--types", str(CARTE), "--entree", str(DONNEES / "Reference.ksi"),
                                    "--inclusion", "essai/Reference.h", "--sortie", sortie,
                                    "--racine", str(ICI / "testdata")])
            self.assertEqual(code, 0)
            for nom in ("Reference.h", "Reference_genere.cpp", "Reference_Refus.h"):
                with self.subTest(fichier=nom):
                    obtenu = pathlib.Path(sortie, nom).read_text(encoding="utf-8")
                    attendu = (DONNEES / (nom + ".attendu")).read_text(encoding="utf-8")
                    self.assertEqual(obtenu, attendu)


if __name__ == "__main__":
    unittest.main()
