/*
 * Starts and stops the services shared by the screens: image cache, skin manager, cursors,
 * messages and hints. A counter makes nested starts harmless, and the handlers replaced by the
 * first start are kept here until the last stop puts them back. Each InitialiserEcran therefore
 * needs its FinaliserEcran.
 */
#include "ecran/Ecran.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/UtilitairesProcessus.h"
#include "ecran/BoiteMessageEcran.h"
#include "ecran/controles/CurseursProgramme.h"
#include "ecran/controles/GestionSkin.h"
#include "ecran/controles/Hints.h"
#include "ecran/controles/MessagesSkin.h"
#include "ecran/skin/CacheImages.h"
#include "impression/Impression.h"
#include "placement/Placement.h"

namespace ks {

namespace {
int compteurInitialisationEcran = 0;
// The message factory and the message box in force before the first start, to be restored by the
// last stop.
TFabriqueGestionMessageSimple fabriqueMessagesPrecedente = nullptr;
TBoiteMessage boiteMessagePrecedente;

Ptr<IGestionMessageSimple> CreerMessagesSkin() { return Nouveau<TGestionMessageSimpleSkin>(true); }
}  // namespace

TGestionnaireInvocateursMultiples& EvenementsEcran() {
  // Made at the first call and kept until the program ends, so the reference given to the skin
  // manager stays valid.
  static TGestionnaireInvocateursMultiples evenements;
  return evenements;
}

void InitialiserEcran() {
  InitialiserPlacement();
  InitialiserImpression();
  // Placement and printing are called before this test, at every nested call, and FinaliserEcran
  // releases them as often. With two starts, the count goes 0, 1, 2 and only the first goes
  // further.
  if (compteurInitialisationEcran++ > 0) return;
  Ptr<TGestionCacheImages> cache = Nouveau<TGestionCacheImages>();
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionCacheImages::IID,
                                                     static_cast<IGestionCacheImages*>(cache.get()));
  Ptr<TGestionSkinOutils> skins = Nouveau<TGestionSkinOutils>(&EvenementsEcran());
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionSkin::IID, static_cast<IGestionSkin*>(skins.get()));
  ChargerCurseursProgramme();
  fabriqueMessagesPrecedente = DefinirFabriqueGestionMessageSimple(&CreerMessagesSkin);
  boiteMessagePrecedente = DefinirBoiteMessage(&AfficherBoiteMessageEcran);
  InstallerGestionnaireHints();
}

void FinaliserEcran() {
  // The first condition keeps the count from going below zero.
  if (compteurInitialisationEcran > 0 && --compteurInitialisationEcran == 0) {
    DesinstallerGestionnaireHints();
    DefinirBoiteMessage(std::move(boiteMessagePrecedente));
    DefinirFabriqueGestionMessageSimple(fabriqueMessagesPrecedente);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TCurseursEcran::Finaliser();
  }
  FinaliserImpression();
  FinaliserPlacement();
}

}  // namespace ks
