// Resource strings: every message the program shows is declared once, with a
// stable name and its built-in (French) text, and read when it is shown, so
// that a language module can translate it without recompiling.
//
// Declaring, at the scope of namespace ks in the .cpp of the unit that owns
// the message:
//
//   KS_CHAINE_RESSOURCE(Proprietes, ProprieteNonTrouvee, "Propriété non trouvée : %s")
//
// defines the constant Proprietes_RS_ProprieteNonTrouvee: its name (the key
// modules translate) is the unit, "_RS_" and the message's own name. A message
// that other units use too is also declared in the unit's header with
// KS_CHAINE_RESSOURCE_EXTERNE(Proprietes, ProprieteNonTrouvee). Names differ
// by more than their case.
//
// Reading: Proprietes_RS_ProprieteNonTrouvee() answers the text to show,
// through the loader the translation installs (the translation dictionary):
// the language module's text when it has one, the built-in text otherwise,
// and the built-in text whenever there is no dictionary to ask (before it is
// made, on another thread before the main thread made it, after the end).
//
// The program's list of resource strings is made by the linker, not at
// start-up: each declaration puts a pointer to its constant in the section
// "ks_chaines_ressources" (a constant initialised at compile time), and
// ChainesRessourcesDuProgramme() answers what the section holds.
//
// Threads: any. The constants are immutable; the loader is swapped
// atomically.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

namespace ks {

struct TChaineRessource {
  // The name, as "Unite_RS_Nom".
  std::u16string_view Cle;
  // The built-in text.
  std::u16string_view Texte;

  // The text to show (see above).
  QString operator()() const;
  // The name and the built-in text as QStrings (no copy is made).
  QString CleChaine() const;
  QString TexteIntegre() const;
};

// A loader answers the text of AChaine and sets ADonne; it leaves ADonne
// false when it has nothing to say (the built-in text is then shown). It must
// not raise.
using TChargeurChaineRessource = QString (*)(const TChaineRessource& AChaine, bool& ADonne);

// Installs the loader every resource string is read through (nil: the
// built-in texts); answers the one it replaces.
TChargeurChaineRessource DefinirChargeurChainesRessources(TChargeurChaineRessource AChargeur);

// Every resource string linked into the program, each once, in no
// particular order; never nil.
std::vector<const TChaineRessource*> ChainesRessourcesDuProgramme();

// Makes known the section of one more module (a shared library or the
// program), for a build of shared libraries, where each module holds its own
// section: core/objects/ModuleChainesRessources.h calls it as the module is
// loaded. A nil or empty range is ignored.
void EnregistrerChainesRessourcesModule(const TChaineRessource* const* ADebut, const TChaineRessource* const* AFin);

}  // namespace ks

#define KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_) Unite_##_RS_##Nom_

// Declares, in a header, a resource string defined in a .cpp.
#define KS_CHAINE_RESSOURCE_EXTERNE(Unite_, Nom_) \
  extern const ::ks::TChaineRessource KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_);

// Defines a resource string (see above). Texte_ is one or more adjacent
// narrow string literals in UTF-8.
#define KS_CHAINE_RESSOURCE(Unite_, Nom_, Texte_)                                                             \
  extern const ::ks::TChaineRessource KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_);                           \
  constexpr ::ks::TChaineRessource KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_){u"" #Unite_ "_RS_" #Nom_,    \
                                                                                u"" Texte_};                  \
  [[gnu::used, gnu::section("ks_chaines_ressources")]] static const ::ks::TChaineRessource* const           \
      KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_##_Entree) = &KS_DETAIL_CHAINE_RESSOURCE_NOM(Unite_, Nom_);
