// The library options: developer and diagnostic switches read by the lowest
// layers (detailed messages, index checks, traces, network packet sizes...).
//
// One process-wide record, read field by field by any code. It holds the
// defaults from the start of the program; only the options page and the
// start-up (which applies a saved options file) write it, on the main thread.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeOptionAssert : uint8_t { cAssertStd, cAssertAsmInt3, cAssertDialogue };
KS_TYPE_ENUM(TypeOptionAssert, cAssertStd, cAssertAsmInt3, cAssertDialogue)

struct TypeOptionsLibrairiesTrace {
  bool actif = false;  // "activation des traces"
};

struct TypeOptionsLibrairiesXi {
  bool debugxi = false;             // "debug des xi"
  bool decalagenumeros = false;     // "décalage numéros articles des xi (désactivez pour cacher les bugs)"
  bool verifximodifie = false;      // "vérification de non validation"
  bool verifindexes = false;        // "vérification des indexes"
  bool IgnoreCheckCurrent = true;   // "ignore interdiction usage article "courant""
};

struct TypeOptionsLibrairiesAssertions {
  TypeOptionAssert asm_int_3 = TypeOptionAssert::cAssertStd;  // "Point d'arrêt automatique sur assertion fausse"
};

struct TypeOptionsLibrairiesNetBase {
  bool affichageTrace = false;               // "Affichage du compte rendu de la lecture et écriture"
  bool verificationpostlecture = false;      // "Déclenche une vérification postlecture"
  bool boitechecktransactionclient = false;  // "Boite si création transaction pas en simulation côté client"
  bool NouvelleBaseCommeExemple = false;     // "Nouvelle base considérée comme base exemple"
};

struct TypeOptionsLibrairiesDatabase {
  bool coutVerificateurs = false;  // traces the duration of the costliest verifiers
};

struct TypeOptionsLibrairiesResultatBase {
  bool tracer = false;                  // traces each raising of a base result
  bool tracerpileappel = false;         // traces the call stack after each raising
  int32_t profondeurpileappels = -1;    // "Profondeur pile d'appels (-1 pour tracer la pile complète)"
};

struct TypeOptionsLibrairiesServeurHttp {
  bool TracesThreadEcoute = false;  // "Active les traces du thread d'écoute du TServeurHttp"
  bool ActiverKeepAlive = true;     // "Activer le keep-alive"
};

struct TypeOptionsLibrairiesReseau {
  uint32_t TaillePaquetsFlux = 64;           // "Taille des "paquets" lors de l'envoi de flux (en Ko)"
  uint32_t TraceChargementBase = 0;          // "Trace des temps de transfert de flux"
  bool TraceEvenementsCommunication = false; // "Trace des évènements reseau"
};

struct TypeOptionsLibrairiesGestionTransfertFlux {
  bool CalculEmpreinteFluxComplet = false;  // "Calcule une empreinte du flux complet côté serveur"
  bool TraceCalculFluxMinimal = false;      // "Activation trace de la fabrication du flux minimum"
};

struct TypeOptionsLibrairiesGuiQuarn {
  uint32_t DelaiEditabiliteDoubleClicMultilignes = 160;  // "Pour que l'édition de cellule fonctionne avec élément multilignes"
};

struct TypeOptionsLibrairiesLancementADistance {
  bool PauseAvantLancementCopieLocale = false;  // "Debug du lancement à distance (...pause avant le lancement de la copie locale)"
  bool Simuler = false;                         // "Test du lancement à distance (pour simuler un lancement à distance)"
};

struct TypeOptionsLibrairies {
  bool debug = false;  // "active le mode de debug (accès aux menus + infos détaillées)"
  TypeOptionsLibrairiesTrace trace;
  TypeOptionsLibrairiesXi xi;
  TypeOptionsLibrairiesAssertions assertions;
  TypeOptionsLibrairiesNetBase netbase;
  TypeOptionsLibrairiesDatabase database;
  TypeOptionsLibrairiesResultatBase resultatbase;
  TypeOptionsLibrairiesServeurHttp serveurhttp;
  TypeOptionsLibrairiesReseau reseau;
  TypeOptionsLibrairiesGestionTransfertFlux GestionTransfertFlux;
  TypeOptionsLibrairiesGuiQuarn GuiQuarn;
  TypeOptionsLibrairiesLancementADistance LancementADistance;
};

// The defaults, bound by the options page as its default values.
inline constexpr TypeOptionsLibrairies OptionsLibrairiesParDefaut{};

// The process-wide record.
extern TypeOptionsLibrairies OptionsLibrairies;

// Gives the record its defaults again (start-up, and tests that changed it).
void InitialiserOptionsLibrairies();

}  // namespace ks
