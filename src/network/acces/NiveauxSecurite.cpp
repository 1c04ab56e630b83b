#include "network/acces/NiveauxSecurite.h"

#include "network/acces/BlackListageClientServeur.h"

namespace ks {

namespace {

constexpr TDateTime Minutes(double AMinutes) { return AMinutes / (24.0 * 60.0); }

}  // namespace

void AppliquerNiveauSecuriteBlackList(TClassBlackListageClientServeur& AListe, int32_t ANiveau,
                                      bool AMalusConnexionReduit) {
  if (ANiveau < 1 || ANiveau > 4) ANiveau = NiveauSecuriteParDefaut;
  using G = TypeGenreEntiteABlacklister;
  AListe.FDesactiverLaBlackListe = ANiveau == 1;
  AListe.SetDelaiOubli(Minutes(ANiveau == 1 ? 59 : ANiveau == 4 ? 11 : 31));
  if (ANiveau >= 2) {
    const bool eleve = ANiveau == 4;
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
  // The settings' defaults: by address only, every address but the
  // forbidden ones, no filtering of application kinds, black-listing on.
  AListe.FBLackListageUniquementParIP = true;
  AListe.FModePasDeBlacklistage = false;
  AListe.FGererParInterdiction = true;
  AListe.FFiltrageDesApplications = false;
  // By address only, the address takes the machine's threshold, delay and exit value.
  AListe.SetLimiteBlackListage(G::EntiteIP, AListe.LimiteBlackListage(G::EntiteMachine));
  AListe.SetDelaiSortieBlackList(G::EntiteIP, AListe.DelaiSortieBlackList(G::EntiteMachine));
  AListe.SetValeurSortieBlacklistage(G::EntiteIP, AListe.ValeurSortieBlacklistage(G::EntiteMachine));
}

}  // namespace ks
