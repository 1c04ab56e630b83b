#!/usr/bin/env python3
"""Writes the C++ of the service interfaces declared in a definition file.

A definition file declares each interface once, as its signatures read:

    // comment to the end of the line
    uses "IServiceRessource.ksi";        // interfaces of another file (path from this one)

    interface IServiceEssai(IInvokable) {8C2F5E21-77A0-4B8E-9C3B-0D8F9A4E6B10}
      procedure Vider;
      function Creer(const ANom: string; out ANumero: Cardinal): IResultat;
      procedure Ajouter(const ANumeros: array of Cardinal; var ATotal, ACompte: Integer);
      procedure Retirer; sanssignature;   // signature not fixed yet: keeps its number, refuses calls
      function Renommer(const ANom: string): Boolean; raises REFichierDejaExistant;
    end;

The parent is IInvokable or an interface of this file or of a used one; its
methods come first. Names are compared without case, as the language of the
signatures does. A type map (one line per type: name, category, C++ type,
header) gives each type name its C++ type: "scalaire" (passed by value),
"valeur" (a managed value or a record: passed by const reference),
"interface", "objet" (an object of a class: T* in, T*& var or out; the
callee works on the caller's object), or "faute" (a fault class a method
declares after "raises", never a parameter or a result: what SOAP publishes
and the binary wire does not); the interfaces of the definition files are
known by themselves.

For Foo.ksi the script writes Foo.h (the C++ interfaces only: pure virtual
methods), Foo_Refus.h (for tests: per interface I, TRefusEssai<I>, whose every
method, the parents' included, refuses the call by its name; a fake derives
from it and overrides only what its tests answer; core/testing/RefusEssai.h)
and Foo_genere.cpp (per interface: the declaration table, the
forwarder, whose methods call the hub's direct target's method when it names
one and the hub with a frame otherwise, the dispatcher and its table of one
function per method, the parents' included; then EnregistrerInterfaces_Foo(),
which registers them). The forwarders' methods and the dispatchers carry the mark
KS_CODE_INTERFACE_GENERE (no sanitizer instrumentation). It only transcribes:
method numbers, sizes, offsets and modes are computed in C++ from the
declaration table.

A method's "raises" list names the fault classes it may raise for its
callers to tell apart: the declaration table lists their descriptions
(TypeInfo<REFoo>, the class's own header included by Foo_genere.cpp); a
method without one is written as before.

A method marked "sanssignature" (a procedure without parameters) is one whose
name and place are known but not its parameters: it keeps its number in the
declaration table (flagged SansSignature), has no C++ method, and its
dispatcher case raises (RefuserMethodeSansSignature), so any call is refused.

Errors stop it with "file:line: message" and exit status 1.

Usage: generer_interfaces.py --types MAP [--types MAP2] --entree Foo.ksi
                             --inclusion core/invocation/Foo.h --sortie DIR
                             [--sortie-refus DIR] [--racine SRC] [--depfile FILE]

The refusing bases of src/<library>/<folder>/Foo.ksi go to <library>/testing/
(Foo_Refus.h, included as "<library>/testing/Foo_Refus.h"), the folder only
tests include; --sortie-refus names that folder (default: --sortie).
"""

import argparse
import os
import re
import sys

CATEGORIES = ("scalaire", "valeur", "interface", "objet", "faute")
MOTS_CLES = {"interface", "procedure", "function", "end", "uses", "const", "var", "out", "array", "of"}
MODIFICATEURS = {"const", "var", "out"}
RE_GUID = re.compile(r"^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$")
RE_JETON = re.compile(r"""
    (?P<espace>[ \t\r]+) |
    (?P<ligne>\n) |
    (?P<commentaire>//[^\n]*) |
    (?P<guid>\{[^}\n]*\}) |
    (?P<chaine>"[^"\n]*") |
    (?P<ident>[A-Za-z_][A-Za-z0-9_]*) |
    (?P<symbole>[():;,])
""", re.VERBOSE)


class ErreurDefinition(Exception):
    """An error in a definition or type-map file, at a line."""

    def __init__(self, fichier, ligne, message):
        super().__init__(f"{fichier}:{ligne}: {message}")


class Type:
    def __init__(self, nom, categorie, cpp, entete):
        self.nom, self.categorie, self.cpp, self.entete = nom, categorie, cpp, entete


class Parametre:
    def __init__(self, nom, modificateur, tableau_ouvert, type_, ligne):
        self.nom, self.modificateur, self.tableau_ouvert, self.type, self.ligne = (
            nom, modificateur, tableau_ouvert, type_, ligne)


class Methode:
    def __init__(self, nom, parametres, resultat, ligne):
        self.nom, self.parametres, self.resultat, self.ligne = nom, parametres, resultat, ligne
        self.sans_signature = False
        self.fautes = []    # the fault classes it declares (raises), as Types


class Interface:
    def __init__(self, nom, parent, guid, ligne, entete):
        self.nom, self.parent, self.guid, self.ligne, self.entete = nom, parent, guid, ligne, entete
        self.methodes = []

    def toutes_methodes(self):
        """The methods in number order: the parents' first."""
        return (self.parent.toutes_methodes() if self.parent else []) + self.methodes

    def methodes_et_declarantes(self):
        """(method, the interface declaring it) in number order: the parents' first."""
        return ((self.parent.methodes_et_declarantes() if self.parent else []) +
                [(m, self) for m in self.methodes])


def lire_types(chemin):
    """The type map: {lower-case name: Type}."""
    types = {}
    with open(chemin, encoding="utf-8") as f:
        for numero, ligne in enumerate(f, 1):
            ligne = ligne.split("#", 1)[0].strip()
            if not ligne:
                continue
            champs = ligne.split()
            if len(champs) not in (3, 4):
                raise ErreurDefinition(chemin, numero, "expected: name category C++-type [header]")
            nom, categorie, cpp = champs[:3]
            if categorie not in CATEGORIES:
                raise ErreurDefinition(chemin, numero, f"unknown category '{categorie}' (one of {', '.join(CATEGORIES)})")
            if nom.lower() in types:
                raise ErreurDefinition(chemin, numero, f"type '{nom}' mapped twice")
            types[nom.lower()] = Type(nom, categorie, cpp, champs[3] if len(champs) == 4 else None)
    return types


class Analyseur:
    """Reads one definition file (and the files it uses) into interfaces."""

    def __init__(self, types, inclusion_de):
        self.types = types                  # lower-case name -> Type (interfaces added as read)
        self.interfaces = {}                # lower-case name -> Interface, every file
        self.inclusion_de = inclusion_de    # definition path -> its generated header's include
        self.lus = set()

    def lire(self, chemin, propres):
        chemin = os.path.normpath(chemin)
        if chemin in self.lus:
            return
        self.lus.add(chemin)
        with open(chemin, encoding="utf-8") as f:
            texte = f.read()
        self.fichier = chemin
        self.jetons = list(self.decouper(texte))
        self.pos = 0
        while not self.fin():
            if self.est("uses"):
                self.suivant()
                chaine, ligne = self.attendre_genre("chaine", "a quoted file name")
                self.attendre(";")
                utilise = os.path.join(os.path.dirname(chemin), chaine[1:-1])
                if not os.path.exists(utilise):
                    raise ErreurDefinition(chemin, ligne, f"used file '{chaine[1:-1]}' not found")
                sauvegarde = (self.fichier, self.jetons, self.pos)
                self.lire(utilise, None)
                self.fichier, self.jetons, self.pos = sauvegarde
            elif self.est("interface"):
                i = self.lire_interface(self.inclusion_de(chemin))
                if propres is not None:
                    propres.append(i)
            else:
                self.erreur("expected 'interface' or 'uses'")

    # --- tokens -----------------------------------------------------------

    def decouper(self, texte):
        ligne, pos = 1, 0
        while pos < len(texte):
            m = RE_JETON.match(texte, pos)
            if not m:
                raise ErreurDefinition(self.fichier, ligne, f"unexpected character '{texte[pos]}'")
            genre, valeur = m.lastgroup, m.group()
            if genre == "ligne":
                ligne += 1
            elif genre not in ("espace", "commentaire"):
                if genre == "ident" and valeur.lower() in MOTS_CLES:
                    genre, valeur = "mot", valeur.lower()
                yield genre, valeur, ligne
            pos = m.end()

    def fin(self):
        return self.pos >= len(self.jetons)

    def ligne(self):
        return self.jetons[min(self.pos, len(self.jetons) - 1)][2] if self.jetons else 1

    def erreur(self, message, ligne=None):
        raise ErreurDefinition(self.fichier, ligne or self.ligne(), message)

    def est(self, valeur):
        return not self.fin() and self.jetons[self.pos][0] in ("mot", "symbole") and self.jetons[self.pos][1] == valeur

    def suivant(self):
        jeton = self.jetons[self.pos]
        self.pos += 1
        return jeton

    def attendre(self, valeur):
        if not self.est(valeur):
            trouve = "the end of the file" if self.fin() else f"'{self.jetons[self.pos][1]}'"
            self.erreur(f"expected '{valeur}', found {trouve}")
        return self.suivant()

    def attendre_genre(self, genre, quoi):
        if self.fin() or self.jetons[self.pos][0] != genre:
            trouve = "the end of the file" if self.fin() else f"'{self.jetons[self.pos][1]}'"
            self.erreur(f"expected {quoi}, found {trouve}")
        _, valeur, ligne = self.suivant()
        return valeur, ligne

    # --- declarations -----------------------------------------------------

    def lire_interface(self, entete):
        self.attendre("interface")
        nom, ligne = self.attendre_genre("ident", "an interface name")
        if nom.lower() in self.interfaces or nom.lower() in self.types:
            self.erreur(f"interface '{nom}' declared twice", ligne)
        self.attendre("(")
        nom_parent, ligne_parent = self.attendre_genre("ident", "the parent interface")
        self.attendre(")")
        if nom_parent.lower() == "iinvokable":
            parent = None
        elif nom_parent.lower() in self.interfaces:
            parent = self.interfaces[nom_parent.lower()]
        else:
            self.erreur(f"unknown parent interface '{nom_parent}' (IInvokable or an interface of a definition file)",
                        ligne_parent)
        guid, ligne_guid = self.attendre_genre("guid", "the interface GUID {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}")
        if not RE_GUID.match(guid):
            self.erreur(f"bad GUID '{guid}': expected {{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}}", ligne_guid)
        for autre in self.interfaces.values():
            if autre.guid.upper() == guid.upper():
                self.erreur(f"GUID {guid} already names '{autre.nom}'", ligne_guid)
        interface = Interface(nom, parent, guid.upper(), ligne, entete)
        connus = {m.nom.lower(): m for m in interface.toutes_methodes()}
        while not self.est("end"):
            if self.fin():
                self.erreur(f"interface '{nom}' has no 'end;'")
            methode = self.lire_methode()
            if methode.nom.lower() in connus:
                self.erreur(f"duplicate method '{methode.nom}' in '{nom}'", methode.ligne)
            connus[methode.nom.lower()] = methode
            interface.methodes.append(methode)
        self.attendre("end")
        self.attendre(";")
        self.interfaces[nom.lower()] = interface
        self.types[nom.lower()] = Type(nom, "interface", nom, entete)
        return interface

    def lire_methode(self):
        if self.est("procedure"):
            fonction = False
        elif self.est("function"):
            fonction = True
        else:
            self.erreur("expected 'procedure', 'function' or 'end'")
        self.suivant()
        nom, ligne = self.attendre_genre("ident", "a method name")
        if nom in ("QueryInterface", "_AddRef", "_Release"):
            self.erreur(f"'{nom}' is a method of every interface", ligne)
        parametres = []
        if self.est("("):
            self.suivant()
            if not self.est(")"):
                while True:
                    parametres.extend(self.lire_parametres())
                    if not self.est(";"):
                        break
                    self.suivant()
            self.attendre(")")
        noms = set()
        for p in parametres:
            if p.nom.lower() in noms or p.nom.lower() == "result":
                self.erreur(f"duplicate parameter '{p.nom}' in '{nom}'", p.ligne)
            noms.add(p.nom.lower())
        resultat = None
        if fonction:
            self.attendre(":")
            resultat = self.lire_type(tableau_permis=False)
        elif self.est(":"):
            self.erreur(f"procedure '{nom}' has a result: declare it as a function")
        self.attendre(";")
        methode = Methode(nom, parametres, resultat, ligne)
        if self.est_ident("raises"):
            self.suivant()
            while True:
                faute, ligne_faute = self.attendre_genre("ident", "a fault class name")
                type_ = self.types.get(faute.lower())
                if type_ is None:
                    self.erreur(f"unknown fault class '{faute}' (not in the type map)", ligne_faute)
                if type_.categorie != "faute":
                    self.erreur(f"'{faute}' is not a fault class (category 'faute' in the type map)", ligne_faute)
                if type_ in methode.fautes:
                    self.erreur(f"fault '{faute}' declared twice on '{nom}'", ligne_faute)
                methode.fautes.append(type_)
                if not self.est(","):
                    break
                self.suivant()
            self.attendre(";")
        if self.est_ident("sanssignature"):
            if fonction or parametres or methode.fautes:
                self.erreur(f"'{nom}' is marked sanssignature: declare it as a procedure without parameters")
            self.suivant()
            self.attendre(";")
            methode.sans_signature = True
        return methode

    def est_ident(self, mot):
        return not self.fin() and self.jetons[self.pos][0] == "ident" and self.jetons[self.pos][1].lower() == mot

    def lire_parametres(self):
        modificateur = None
        if not self.fin() and self.jetons[self.pos][0] == "mot" and self.jetons[self.pos][1] in MODIFICATEURS:
            modificateur = self.suivant()[1]
        elif not self.fin() and self.jetons[self.pos][0] == "ident" and self.jetons[self.pos + 1:self.pos + 2] \
                and self.jetons[self.pos + 1][0] == "ident":
            # Two names in a row: the first is a flag this generator does not know (constref, ...).
            self.erreur(f"unsupported parameter flag '{self.jetons[self.pos][1]}'")
        noms = [self.attendre_genre("ident", "a parameter name")]
        while self.est(","):
            self.suivant()
            noms.append(self.attendre_genre("ident", "a parameter name"))
        self.attendre(":")
        ligne_type = self.ligne()
        tableau = False
        if self.est("array"):
            self.suivant()
            self.attendre("of")
            tableau = True
            if modificateur in ("var", "out"):
                self.erreur(f"unsupported flag '{modificateur}' on an open array (const or by value only)", ligne_type)
        type_ = self.lire_type(tableau_permis=tableau)
        return [Parametre(n, modificateur, tableau, type_, l) for n, l in noms]

    def lire_type(self, tableau_permis):
        if self.est("array"):
            self.erreur("an open array is a parameter form, not a result")
        nom, ligne = self.attendre_genre("ident", "a type name")
        type_ = self.types.get(nom.lower())
        if type_ is None:
            self.erreur(f"unknown type '{nom}' (not in the type map nor a declared interface)", ligne)
        if tableau_permis and type_.categorie == "interface":
            self.erreur(f"unsupported open array of interfaces '{nom}'", ligne)
        if tableau_permis and type_.categorie == "objet":
            self.erreur(f"unsupported open array of objects '{nom}'", ligne)
        if type_.categorie == "faute":
            self.erreur(f"'{nom}' is a fault class: it is named after 'raises' only", ligne)
        return type_


# --- C++ forms ---------------------------------------------------------------

def type_parametre_cpp(p):
    """The C++ type of a parameter in the interface's method."""
    t = p.type
    if p.tableau_ouvert:
        return f"std::span<const {t.cpp}>"
    if t.categorie == "interface":
        return f"{t.cpp}*" if p.modificateur in (None, "const") else f"Ptr<{t.cpp}>&"
    if t.categorie == "objet":
        return f"{t.cpp}*" if p.modificateur in (None, "const") else f"{t.cpp}*&"
    if p.modificateur in ("var", "out"):
        return f"{t.cpp}&"
    if p.modificateur == "const" or t.categorie == "valeur":
        return f"const {t.cpp}&"
    return t.cpp


def type_resultat_cpp(t):
    if t is None:
        return "void"
    if t.categorie == "objet":
        return f"{t.cpp}*"
    return f"Ptr<{t.cpp}>" if t.categorie == "interface" else t.cpp


def type_valeur_cpp(p):
    """The type of the value a frame slot points at (the parameter's variable)."""
    t = p.type
    if p.tableau_ouvert:
        return f"std::span<const {t.cpp}>"
    if t.categorie == "interface":
        return f"{t.cpp}*" if p.modificateur in (None, "const") else f"Ptr<{t.cpp}>"
    if t.categorie == "objet":
        return f"{t.cpp}*"
    return t.cpp


def type_info(t, tableau_ouvert=False):
    if t.categorie == "interface" and not tableau_ouvert:
        return f"&TypeInfo<Ptr<{t.cpp}>>"
    if t.categorie == "objet":
        return f"&TypeInfo<{t.cpp}*>"
    return f"&TypeInfo<{t.cpp}>"


def drapeaux(p):
    d = []
    if p.modificateur == "var":
        d.append("pfVar")
    elif p.modificateur == "const":
        d.append("pfConst")
    elif p.modificateur == "out":
        d.append("pfOut")
    if p.tableau_ouvert:
        d.append("pfArray")
    return "{" + ", ".join(f"TypeDrapeauParametre::{x}" for x in d) + "}"


def nom_unite(chemin):
    base = os.path.splitext(os.path.basename(chemin))[0]
    return re.sub(r"[^A-Za-z0-9_]", "_", base)


# --- writing -----------------------------------------------------------------

ENTETE_GENERE = "// Generated by scripts/generer_interfaces.py from {source}: do not edit.\n"


def ecrire_entete(source, interfaces, unite):
    inclusions = {"core/invocation/Invocable.h"}
    span = False
    for i in interfaces:
        if i.parent and i.parent.entete:
            inclusions.add(i.parent.entete)
        for m in i.methodes:
            for t in [p.type for p in m.parametres] + ([m.resultat] if m.resultat else []):
                if t.entete:
                    inclusions.add(t.entete)
            span = span or any(p.tableau_ouvert for p in m.parametres)
    propres = {i.entete for i in interfaces}
    lignes = [ENTETE_GENERE.format(source=source), "#pragma once\n"]
    systeme = sorted(e for e in inclusions - propres if e.startswith("<"))
    if span:
        systeme = sorted(set(systeme) | {"<span>"})
    for e in systeme:
        lignes.append(f"#include {e}")
    if systeme:
        lignes.append("")
    for e in sorted(e for e in inclusions - propres if not e.startswith("<")):
        lignes.append(f'#include "{e}"')
    lignes.append("\nnamespace ks {\n")
    for i in interfaces:
        parent = i.parent.nom if i.parent else "IInvokable"
        lignes.append(f"struct {i.nom} : virtual {parent} {{")
        lignes.append(f'  KS_INTERFACE({i.nom}, "{i.guid}")')
        for m in i.methodes:
            if m.sans_signature:
                lignes.append(f"  // {m.nom}: signature not fixed yet; its number refuses every call.")
                continue
            args = ", ".join(f"{type_parametre_cpp(p)} {p.nom}" for p in m.parametres)
            lignes.append(f"  virtual {type_resultat_cpp(m.resultat)} {m.nom}({args}) = 0;")
        lignes.append("\n protected:")
        lignes.append(f"  ~{i.nom}() = default;")
        lignes.append("};\n")
    lignes.append(f"// Registers the generated code of the interfaces above (the library's initialisation calls it).")
    lignes.append(f"void EnregistrerInterfaces_{unite}();\n")
    lignes.append("}  // namespace ks")
    return "\n".join(lignes) + "\n"


def inclusion_refus(entete):
    """The include of the refusing bases beside the interfaces' header ENTETE:
    lib/dir/Foo.h -> lib/testing/Foo_Refus.h (Foo_Refus.h without a folder)."""
    parties = entete.split("/")
    nom = os.path.splitext(parties[-1])[0] + "_Refus.h"
    return f"{parties[0]}/testing/{nom}" if len(parties) > 1 else nom


def ecrire_refus(source, interfaces, inclusion):
    """The refusing base TRefusEssai<I> of each interface I of the file."""
    inclusions = {inclusion, "core/testing/RefusEssai.h"}
    for i in interfaces:
        if i.parent and i.parent.entete and i.parent.entete != inclusion:
            inclusions.add(inclusion_refus(i.parent.entete))
    lignes = [ENTETE_GENERE.format(source=source),
              "// The refusing bases of its interfaces, for tests (core/testing/RefusEssai.h).",
              "#pragma once\n"]
    for e in sorted(inclusions):
        lignes.append(f'#include "{e}"')
    lignes.append("\nnamespace ks {\n")
    for i in interfaces:
        n = i.nom
        bases = ([f"public virtual TRefusEssai<{i.parent.nom}>"] if i.parent else []) + [f"public virtual {n}"]
        lignes.append("template <>")
        lignes.append(f"class TRefusEssai<{n}> : {', '.join(bases)} {{")
        lignes.append(" public:")
        for m in i.methodes:
            if m.sans_signature:
                continue
            args = ", ".join(type_parametre_cpp(p) for p in m.parametres)
            lignes.append(f"  {type_resultat_cpp(m.resultat)} {m.nom}({args}) override "
                          f'{{ RefuserAppelEssai("{n}", "{m.nom}"); }}')
        lignes.append("\n protected:")
        lignes.append(f"  ~TRefusEssai() = default;")
        lignes.append("};\n")
    lignes.append("}  // namespace ks")
    return "\n".join(lignes) + "\n"


# The mark of the forwarders' and dispatchers' functions (ConcentrateurDInterface.h).
MARQUE = "KS_CODE_INTERFACE_GENERE"


def ecrire_source(source, interfaces, unite, inclusion):
    lignes = [ENTETE_GENERE.format(source=source), f'#include "{inclusion}"\n',
              '#include "core/invocation/ConcentrateurDInterface.h"\n']
    # The fault classes the methods declare: their descriptions.
    fautes = sorted({f.entete for i in interfaces for m in i.methodes for f in m.fautes if f.entete})
    if fautes:
        lignes[-1] = lignes[-1].rstrip("\n")
        lignes += [f'#include "{e}"' if not e.startswith("<") else f"#include {e}" for e in fautes] + [""]
    lignes.append("namespace ks {")
    for i in interfaces:
        n = i.nom
        lignes.append(f"\n// ---- {n}\n")
        if i.parent:
            lignes.append(f"extern const TDeclarationInterface DeclarationInterface_{i.parent.nom};")
        # The declaration table (own methods only; the parent's come from its table).
        for k, m in enumerate(i.methodes):
            if m.parametres:
                lignes.append(f"static constexpr TDeclarationParametre ParametresDeclares_{n}_{k}[] = {{")
                for p in m.parametres:
                    lignes.append(f'    {{"{p.nom}", {drapeaux(p)}, {type_info(p.type, p.tableau_ouvert)}}},')
                lignes.append("};")
            if m.fautes:
                lignes.append(f"static constexpr TFonctionTypeInfo FautesDeclarees_{n}_{k}[] = {{"
                              f"{', '.join(type_info(f) for f in m.fautes)}}};")
        lignes.append(f"static constexpr TDeclarationMethode MethodesDeclarees_{n}[] = {{")
        for k, m in enumerate(i.methodes):
            res = type_info(m.resultat) if m.resultat else "nullptr"
            params = f"ParametresDeclares_{n}_{k}" if m.parametres else "nullptr"
            sans = ", true" if m.sans_signature else ""
            if m.fautes:
                sans = f", false, FautesDeclarees_{n}_{k}, {len(m.fautes)}"
            lignes.append(f'    {{"{m.nom}", {res}, {params}, {len(m.parametres)}{sans}}},')
        if not i.methodes:
            lignes.append('    {"", nullptr, nullptr, 0},')
        lignes.append("};")
        parent = f"&DeclarationInterface_{i.parent.nom}" if i.parent else "nullptr"
        lignes.append(f"extern const TDeclarationInterface DeclarationInterface_{n};")
        lignes.append(f'constexpr TDeclarationInterface DeclarationInterface_{n}{{{n}::IID, "{n}", {parent}, '
                      f"MethodesDeclarees_{n}, {len(i.methodes)}}};\n")
        # The forwarder: each method calls the hub's direct target's method when
        # it names one; otherwise it puts its arguments' addresses in a frame and
        # calls the hub's Executer. The interface is the first base, at the
        # forwarder's own address: a call through it needs no adjusting thunk.
        lignes.append("namespace {\n")
        lignes.append(f"class TRelais_{n} final : public {n}, public TRelaisInterface {{")
        lignes.append(" public:")
        lignes.append(f"  explicit TRelais_{n}(TConcentrateurDInterface& AConcentrateur) : FConcentrateur(AConcentrateur) {{}}")
        lignes.append(f"  IInterface* InterfaceDynamique() override {{ return static_cast<{n}*>(this); }}")
        lignes.append(f"  void* InterfaceDecrite() override {{ return static_cast<{n}*>(this); }}")
        lignes.append(f"  {MARQUE} HRESULT QueryInterface(const TGUID& IID, void** Obj) override {{")
        lignes.append("    HRESULT Result = E_NOINTERFACE;")
        lignes.append(f"    void* TrameAppel_[] = {{&Result, static_cast<{n}*>(this), AdresseTrame(IID), Obj}};")
        lignes.append("    FConcentrateur.Executer(0, TrameAppel_);")
        lignes.append("    return Result;")
        lignes.append("  }")
        for k, nom in ((1, "_AddRef"), (2, "_Release")):
            lignes.append(f"  {MARQUE} int32_t {nom}() override {{")
            lignes.append("    int32_t Result = 0;")
            lignes.append(f"    void* TrameAppel_[] = {{&Result, static_cast<{n}*>(this)}};")
            lignes.append(f"    FConcentrateur.Executer({k}, TrameAppel_);")
            lignes.append("    return Result;")
            lignes.append("  }")
        for numero, m in enumerate(i.toutes_methodes(), 3):
            if m.sans_signature:
                continue
            args = ", ".join(f"{type_parametre_cpp(p)} {p.nom}" for p in m.parametres)
            lignes.append(f"  {MARQUE} {type_resultat_cpp(m.resultat)} {m.nom}({args}) override {{")
            # A hub that passes every call on (its direct target) costs one
            # call more than the plain one: the target's method, without a frame.
            transmis = ", ".join(p.nom for p in m.parametres)
            lignes.append(f"    if (void* cible_ = FConcentrateur.CibleDirecte()) "
                          f"return static_cast<{n}*>(cible_)->{m.nom}({transmis});")
            emplacements = []
            if m.resultat:
                lignes.append(f"    {type_resultat_cpp(m.resultat)} Result{{}};")
                emplacements.append("&Result")
            emplacements.append(f"static_cast<{n}*>(this)")
            emplacements += [f"AdresseTrame({p.nom})" for p in m.parametres]
            lignes.append(f"    void* TrameAppel_[] = {{{', '.join(emplacements)}}};")
            lignes.append(f"    FConcentrateur.Executer({numero}, TrameAppel_);")
            if m.resultat:
                lignes.append("    return Result;")
            lignes.append("  }")
        lignes.append("\n private:")
        lignes.append("  TConcentrateurDInterface& FConcentrateur;")
        lignes.append("};\n")
        lignes.append(f"TRelaisInterface* CreerRelais_{n}(TConcentrateurDInterface& AConcentrateur) {{")
        lignes.append(f"  return new TRelais_{n}(AConcentrateur);")
        lignes.append("}\n")
        lignes.append("}  // namespace\n")
        # The dispatcher: calls method i of a real interface from a frame,
        # through a table of one function per method from 3 (the parents'
        # first, each called through this interface): a broadcast takes its
        # method's function once and calls it over every subscriber.
        toutes = i.toutes_methodes()
        lignes.append("namespace {\n")
        for numero, (m, declarante) in enumerate(i.methodes_et_declarantes(), 3):
            lignes.append(f"{MARQUE} void Methode_{n}_{numero}(void* AInterface, void* const* ATrame) {{")
            if m.sans_signature:
                lignes.append(f'  RefuserMethodeSansSignature("{declarante.nom}", "{m.nom}");')
                lignes.append("}")
                continue
            args = []
            for j, p in enumerate(m.parametres, 2 if m.resultat else 1):
                v = type_valeur_cpp(p)
                if p.modificateur in ("var", "out") and not p.tableau_ouvert:
                    args.append(f"*static_cast<{v}*>(ATrame[{j}])")
                else:
                    args.append(f"*static_cast<{v} const*>(ATrame[{j}])")
            appel = f"static_cast<{n}*>(AInterface)->{m.nom}({', '.join(args)})"
            if m.resultat:
                appel = f"*static_cast<{type_resultat_cpp(m.resultat)}*>(ATrame[0]) = {appel}"
            lignes.append(f"  {appel};")
            lignes.append("}")
        if toutes:
            lignes.append(f"\nconstexpr TMethodeDistribuee MethodesDistribuees_{n}[] = {{")
            for numero in range(3, 3 + len(toutes)):
                lignes.append(f"    &Methode_{n}_{numero},")
            lignes.append("};")
        lignes.append("\n}  // namespace\n")
        lignes.append(f"{MARQUE} void Distribuer_{n}(void* AInterface, int32_t AIndice, void* const* ATrame) {{")
        if toutes:
            lignes.append(f"  if (uint32_t(AIndice) - 3u < {len(toutes)}u) return MethodesDistribuees_{n}[AIndice - 3](AInterface, ATrame);")
        lignes.append(f"  DistribuerMethodesIInterface(static_cast<{n}*>(AInterface), AIndice, ATrame);")
        lignes.append("}")
    lignes.append(f"\nvoid EnregistrerInterfaces_{unite}() {{")
    for i in interfaces:
        n = i.nom
        methodes = f"MethodesDistribuees_{n}, {len(i.toutes_methodes())}" if i.toutes_methodes() else "nullptr, 0"
        lignes.append(f"  static constexpr TCodeInterface code_{n}{{&DeclarationInterface_{n}, &CreerRelais_{n}, &Distribuer_{n}, "
                      f"{methodes}}};")
        lignes.append(f"  EnregistrerCodeInterface(code_{n});")
    lignes.append("}\n")
    lignes.append("}  // namespace ks")
    return "\n".join(lignes) + "\n"


def ecrire_si_change(chemin, texte):
    """Writes only a changed text, so that an unchanged output does not rebuild its users."""
    if os.path.exists(chemin):
        with open(chemin, encoding="utf-8") as f:
            if f.read() == texte:
                return
    os.makedirs(os.path.dirname(chemin) or ".", exist_ok=True)
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)


def main(arguments=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--types", action="append", required=True, help="a type map (repeatable)")
    p.add_argument("--entree", required=True, help="the definition file")
    p.add_argument("--inclusion", required=True, help="how sources include the generated header")
    p.add_argument("--sortie", required=True, help="the folder of the generated files")
    p.add_argument("--sortie-refus", default=None, help="the folder of the refusing bases (default: --sortie)")
    p.add_argument("--depfile", default=None, help="writes the files read as a make dependency file")
    p.add_argument("--racine", default=None,
                   help="the source folder includes start from (default: the definition file's folder)")
    a = p.parse_args(arguments)
    try:
        types = {}
        for chemin in a.types:
            for cle, t in lire_types(chemin).items():
                if cle in types:
                    raise ErreurDefinition(chemin, 1, f"type '{t.nom}' mapped in two type maps")
                types[cle] = t
        entree = os.path.normpath(a.entree)
        racine = os.path.normpath(a.racine) if a.racine else None

        def inclusion_de(chemin):
            chemin = os.path.normpath(chemin)
            if chemin == entree:
                return a.inclusion
            if racine is None:
                return os.path.splitext(os.path.basename(chemin))[0] + ".h"
            return os.path.splitext(os.path.relpath(chemin, racine))[0].replace(os.sep, "/") + ".h"

        analyseur = Analyseur(types, inclusion_de)
        propres = []
        analyseur.lire(entree, propres)
        if not propres:
            raise ErreurDefinition(entree, 1, "no interface declared")
        unite = nom_unite(entree)
        source = os.path.basename(entree)
        ecrire_si_change(os.path.join(a.sortie, unite + ".h"), ecrire_entete(source, propres, unite))
        ecrire_si_change(os.path.join(a.sortie, unite + "_genere.cpp"),
                         ecrire_source(source, propres, unite, a.inclusion))
        ecrire_si_change(os.path.join(a.sortie_refus or a.sortie, unite + "_Refus.h"),
                         ecrire_refus(source, propres, a.inclusion))
        if a.depfile:
            lus = " ".join(sorted(os.path.abspath(c).replace(" ", "\\ ") for c in analyseur.lus))
            ecrire_si_change(a.depfile, f"{os.path.abspath(os.path.join(a.sortie, unite + '.h'))}: {lus}\n")
    except ErreurDefinition as e:
        print(e, file=sys.stderr)
        return 1
    except OSError as e:
        print(f"{a.entree}:1: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
