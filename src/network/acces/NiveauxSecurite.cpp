/*
 * Turns a security level into a black-list's switch, delays, thresholds, exit values and declared
 * events, then lays the common settings over them. The level's pass must run first: the common
 * pass reads back the machine's values to derive the address's. Nothing is kept here between
 * calls; all state is in the list.
 */
#include "network/acces/NiveauxSecurite.h"

#include "network/acces/BlackListageClientServeur.h"

#include <cstdint>

namespace ks {

namespace {

// TDateTime counts in days, so one minute is 1/1440. Fractions work too: 59.0 / 60 gives 59
// seconds.
constexpr TDateTime Minutes(double AMinutes) { return AMinutes / (24.0 * 60.0); }

// A threshold multiplied, kept within 32 bits (applied again, it never wraps round to a small one).
constexpr uint32_t SatureNiveauxSecurite(uint64_t AValeur) { return AValeur > UINT32_MAX ? UINT32_MAX : uint32_t(AValeur); }

}  // namespace

void AppliquerNiveauSecuriteBlackList(TClassBlackListageClientServeur& AListe, int32_t ANiveau,
                                      bool AMalusConnexionReduit) {
  // Replaced here because the next call leaves the list untouched for a level outside 1 to 4.
  if (ANiveau < 1 || ANiveau > 4) ANiveau = NiveauSecuriteParDefaut;
  AppliquerSeuilsNiveauBlackList(AListe, ANiveau, AMalusConnexionReduit);
  // The settings' defaults: by address only, every address but the
  // forbidden ones, no filtering of application kinds, black-listing on.
  AppliquerReglagesCommunsBlackList(AListe, TypeReglagesCommunsBlackList{});
}

void AppliquerSeuilsNiveauBlackList(TClassBlackListageClientServeur& AListe, int32_t ANiveau,
                                    bool AMalusConnexionReduit) {
  if (ANiveau < 1 || ANiveau > 4) return;
  using G = TypeGenreEntiteABlacklister;
  // Level 1 writes only this switch and the forgetting delay. A list moved from level 4 to 1 keeps
  // level 4's thresholds and events.
  AListe.FDesactiverLaBlackListe = ANiveau == 1;
  AListe.SetDelaiOubli(Minutes(ANiveau == 1 ? 59 : ANiveau == 4 ? 11 : 31));
  if (ANiveau >= 2) {
    const bool eleve = ANiveau == 4;
    // 1 min 59 s below level 4, until the common pass, when by address only, overwrites it with
    // the machine's 59 s.
    AListe.SetDelaiSortieBlackList(G::EntiteIP, Minutes(eleve ? 10 : 1 + 59.0 / 60));
    AListe.SetDelaiSortieBlackList(G::EntiteMachine, Minutes(eleve ? 5 : 59.0 / 60));
    AListe.FLimiteNombreEnregistrementBlackList = eleve ? 500 : 1000;
    AListe.SetLimiteBlackListage(G::EntiteMachine, ANiveau == 2 ? 500 : 300);
    const uint32_t sortie = ANiveau == 2 ? 300 : 200;
    AListe.SetValeurSortieBlacklistage(G::EntiteIP, sortie);
    AListe.SetValeurSortieBlacklistage(G::EntiteMachine, sortie);
    const uint32_t p = ANiveau == 2 ? 5 : 20;
    AListe.DeclarerEvenement(cEvenementBlackListConnexion, {false, true, AMalusConnexionReduit ? 1u : p, 0});
    AListe.DeclarerEvenement(cEvenementBlackListIdentificationMachine, {true, false, p, 0});
    AListe.DeclarerEvenement(cEvenementBlackListIdentification, {true, true, 100, 0});
    AListe.DeclarerEvenement(cEvenementBlackListAuthentification, {true, true, 100, p});
    AListe.DeclarerEvenement(cEvenementBlackListEchangeDonnees, {true, true, 500, 0});
  }
}

void AppliquerReglagesCommunsBlackList(TClassBlackListageClientServeur& AListe,
                                       const TypeReglagesCommunsBlackList& AReglages) {
  using G = TypeGenreEntiteABlacklister;
  AListe.FBLackListageUniquementParIP = AReglages.ParIpUniquement;
  AListe.FModePasDeBlacklistage = AReglages.PasDeBlacklistage;
  AListe.FGererParInterdiction = AReglages.GererParInterdiction;
  AListe.FFiltrageDesApplications = AReglages.FiltrageDesApplications;
  const uint32_t machine = AListe.LimiteBlackListage(G::EntiteMachine);
  if (AReglages.ParIpUniquement) {
    AListe.SetLimiteBlackListage(G::EntiteIP, machine);
    AListe.SetDelaiSortieBlackList(G::EntiteIP, AListe.DelaiSortieBlackList(G::EntiteMachine));
    AListe.SetValeurSortieBlacklistage(G::EntiteIP, AListe.ValeurSortieBlacklistage(G::EntiteMachine));
  } else {
    // Widened to 64 bits before multiplying, so the product cannot wrap: at level 2, 500 gives
    // 5000. The address keeps its own delay and exit value in this branch.
    AListe.SetLimiteBlackListage(G::EntiteIP, SatureNiveauxSecurite(uint64_t(machine) * 10));
  }
  // Last, so that the address's threshold is derived before the factor and gets it once: at level
  // 3, by address only, both go from 300 to 300000.
  if (AReglages.PasDeBlacklistage)
    for (G genre : {G::EntiteIP, G::EntiteMachine})
      AListe.SetLimiteBlackListage(genre, SatureNiveauxSecurite(uint64_t(AListe.LimiteBlackListage(genre)) * 1000));
}

}  // namespace ks
