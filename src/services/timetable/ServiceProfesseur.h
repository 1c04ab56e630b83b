// The teachers' service (TServiceProfesseur): a teacher's civil data, the
// annual service and its split into the T1, T2 and T3 parts its status
// gives, the weekly quotas, the hourly costs per promotion, the preferred
// promotions, the working-day limits, the SMS and e-mail reception flags
// and the CAS identifier. A teacher is a row of the resources whose Genre
// is Professeur. The service is the resources' (ServiceRessource.h)
// registered under the teachers' interface, as the other kinds' are: the
// operations every kind shares (codes, names, colours, links, subjects,
// protections, logins, deletion, duplication) are the resources' own, with
// the right of the stored row's kind ("... des enseignants" for a teacher;
// a room's number asks for the rooms' right), and their bindings come
// first. Creer makes the teacher through the resources' creation (its
// defaults: grey, the default unavailabilities, the quotas' row);
// AffecterMatieresEnseigneesPourTableau gives each teacher the subjects of
// its courses that are not fathers, each through the resources' AjouterMatiere.
//
// Rights, always first (a refusal raises the rights refusal and reads
// nothing): "Créer des enseignants" for Creer (and, for the web login the
// resources' creation gives the teacher through the logins' writer,
// "Modifier des enseignants"); "Modifier des enseignants" for every other
// change of the teachers' own, the weekly quotas included; the hourly costs
// (AffecterCoutPromo, ModifierCoutParDefaut, SupprimerAffectationsCoutPromo)
// need the hourly-cost modification right as well. Bulk forms check the
// right once before their loop.
//
// A setter then checks, in this order: the bound of its value (a value
// above it is refused with TResultatBaseContexteIncorrect); the row (a
// missing one raises EExceptionArticleInexistant); that it is a teacher
// (TResultatBaseContexteIncorrect); that the place, country, province or
// photo it points to exists or is 0. The bounds: 50000000 for the service
// values, 364 days a year, the days of the time grid a week, twice that in
// half-days; the annual service is refused below 0 as well (its weekly
// spread divides it as an unsigned number). A refused call changes nothing.
//
// The split of the annual service v under the teacher's status S (fields 0
// without one): T3 = MulDiv(v, T3MinParDefaut, S.Quotite), T1 = MulDiv(v -
// T3 - S.T2Forfait, S.T1, S.Quotite - S.T3 - S.T2Forfait), T2 = T1 times the
// status's ratio (halves to even). MulDiv rounds halves away from zero and
// answers -1 when it divides by 0 or leaves 32 bits; a part that would
// leave 32 bits is refused with TResultatBaseContexteIncorrect.
//
// Weekly quotas: one row per teacher; ModifierQuotiteService respreads the
// service over the weeks that had a quota (all 52 when none had), by 41ths
// in apprenticeship-centre mode, else 52ths; AffecterQuotites spreads the
// stored service (its argument is not read; a stored service below 0, from
// a status or an older file, is refused); ModifierStatut with the weekly
// contribution sets the status's weekly service on its weeks and 0 on the
// others.
//
// Hourly costs: a promotion's cost relation exists only where it differs
// from the teacher's default cost; AffecterCoutPromo skips the promotions
// the teacher neither teaches nor has a relation for (0, every promotion,
// is always eligible); arrays of different lengths are refused with
// TResultatBaseModificationImpossible.
//
// CAS identifier: blanks are removed; a login another teacher already has is
// refused with TResultatBaseIdentifiantDejaAffecte; a teacher that has one
// keeps it (TResultatBaseIdentifiantCASDejaAffecte) until it is cleared
// with an empty login; the identifier is written through the logins'
// service (ServiceAuthentifiant.h).
//
// The operations with their own transaction (ModifierQuotiteService,
// ModifierStatut, the weekly quotas, the hourly costs) undo all they wrote
// when they fail; the others leave that to the call's transaction.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at the base's tables without owning them.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Professeur.h"
#include "services/people/ServiceReferenceKS.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

class TXiRessource;
struct TypeRessource;
struct TypeStatutProfesseur;

// a x b / c on 64 bits, to the nearest with halves away from zero; -1 when
// c is 0 or the result leaves 32 bits.
int32_t MulDivProfesseur(int32_t A, int32_t B, int32_t C);

class TServiceProfesseur : public TServiceRessource, public virtual IServiceProfesseur {
  KS_CLASSE_DECLAREE(TServiceProfesseur, TServiceRessource)
  KS_INTERFACES(IServiceProfesseur, IServiceRessource, IInvokable)
 public:
  static constexpr int32_t cBorneService = 50000000;
  static constexpr int32_t cBorneJoursParAn = 364;

  TServiceProfesseur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  // The bindings of the teachers' own operations (declared after the
  // resources', TServiceRessource::LiaisonsDeclarees).
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ACode, const QString& ANom, const QString& APrenom, int32_t AApportAnnuel,
             uint32_t& ANumeroCree) override;
  void AjouterQuotites(uint32_t ANumeroProfesseur, uint32_t& ANumeroCree) override;
  Ptr<IResultat> AffecterMatieresEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs,
                                                       TypeOptionOperationTableau AOption) override;
  void ModifierAutorisation(uint32_t ANumeroRessource, uint32_t ANumeroAutorisation) override;
  Ptr<IResultat> ModifierAutorisationTableau(std::span<const uint32_t> ATableauRessource, uint32_t ANumeroAutorisation,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) override;
  Ptr<IResultat> ModifierCiviliteDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCivilite,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AffecterPromotionsEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs,
                                                         TypeOptionOperationTableau AOption) override;
  void ModifierPrenom(uint32_t ANumeroRessource, const QString& APrenom) override;
  void ModifierNomJF(uint32_t ANumeroRessource, const QString& ANom) override;
  void ModifierCodeFiscal(uint32_t ANumeroRessource, const QString& ACodeFiscal) override;
  void ModifierDate(uint32_t ANumeroRessource, TDateTime ADate) override;
  void ModifierVilleNaissance(uint32_t ANumeroRessource, uint32_t ANumeroVille) override;
  void ModifierAdresse1(uint32_t ANumeroRessource, const QString& AAdresse) override;
  void ModifierAdresse2(uint32_t ANumeroRessource, const QString& AAdresse) override;
  void ModifierAdresse3(uint32_t ANumeroRessource, const QString& AAdresse) override;
  void ModifierAdresse4(uint32_t ANumeroRessource, const QString& AAdresse) override;
  void ModifierCodePostal(uint32_t ANumeroRessource, const QString& ACodePostal) override;
  void ModifierVille(uint32_t ANumeroRessource, uint32_t ANumeroVille) override;
  void ModifierPays(uint32_t ANumeroRessource, uint32_t ANumeroPays) override;
  void ModifierProvince(uint32_t ANumeroRessource, uint32_t ANumeroProvince) override;
  void ModifierTelephonePortable(uint32_t ANumeroRessource, const QString& ATelephonePortable) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroRessource, const QString& AIndicatifPortable) override;
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauRessources,
                                                           const QString& AIndicatif,
                                                           TypeOptionOperationTableau AOption) override;
  void ModifierTelephoneFixe(uint32_t ANumeroRessource, const QString& ATelephoneFixe) override;
  void ModifierTelephoneBureau(uint32_t ANumeroRessource, const QString& ATelephoneBureau) override;
  void AffecterPhoto(uint32_t ANumeroRessource, uint32_t ANumeroPhoto) override;
  Ptr<IResultat> ModifierApportAnnuelDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AQuotite,
                                               TypeOptionOperationTableau AOption) override;
  void ModifierQuotiteService(uint32_t ANumeroRessource, int32_t AQuotite) override;
  void ModifierNombreMoisDeTravail(uint32_t ANumeroRessource, int32_t ANombreMois) override;
  void ModifierModeCalculHS(uint32_t ANumeroRessource, TypeModeCalculHS AModeCalculHS) override;
  void ModifierQuotiteMensuelle(uint32_t ANumeroRessource, int32_t AQuotiteMensuelle) override;
  void ModifierQuotiteT1(uint32_t ANumeroRessource, int32_t AQuotiteT1) override;
  void ModifierStatut(uint32_t ANumeroRessource, uint32_t ANumeroStatutProfesseur, bool AAvecApportHebdo) override;
  void ModifierQuotiteT3(uint32_t ANumeroRessource, int32_t AQuotiteT3) override;
  void ModifierQuotiteT1MaxHebdo(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxHebdo) override;
  void ModifierQuotiteT1MaxCycle(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxCycle) override;
  void ModifierQuotiteHebdomadaire(uint32_t ANumeroRessource, uint32_t AQuotite,
                                   const TypeDomaine& ADomaineFiltre) override;
  void AffecterQuotites(uint32_t ANumeroRessource, uint32_t AQuotiteService) override;
  void EnleverQuotites(uint32_t ANumeroRessource) override;
  void ModifierJoursParAnMaximum(uint32_t ANumeroRessource, int32_t AValeur) override;
  Ptr<IResultat> ModifierJoursParAnMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur,
                                                  TypeOptionOperationTableau AOption) override;
  void ModifierJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) override;
  Ptr<IResultat> ModifierJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur,
                                                       TypeOptionOperationTableau AOption) override;
  void ModifierDemiJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) override;
  Ptr<IResultat> ModifierDemiJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur,
                                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterDiplomePreferentielTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroDiplome,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierReceptionSMS(uint32_t ANumeroRessource, bool AAvecReceptionSMS) override;
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauRessources, bool AAvecReceptionSMS,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierReceptionEMAIL(uint32_t ANumeroRessource, bool AAvecReceptionEMAIL) override;
  Ptr<IResultat> ModifierReceptionEMAILTableau(std::span<const uint32_t> ATableauRessources, bool AAvecReceptionEMAIL,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerDiplomePreferentielTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroDiplome,
                                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoutParDefaut(uint32_t ANumeroRessource, uint32_t ANumeroCout) override;
  Ptr<IResultat> ModifierCoutParDefautTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroCout,
                                              TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiantCAS(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiantCAS) override;
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauRessources,
                                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AffecterCoutPromo(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauPromo,
                                   std::span<const uint32_t> ATableauCout) override;
  Ptr<IResultat> AffecterCoutPromoTableau(std::span<const uint32_t> ATableauProfs,
                                          std::span<const uint32_t> ATableauPromo,
                                          std::span<const uint32_t> ATableauCout,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerAffectationsCoutPromo(uint32_t ANumeroRessource) override;

  // Adds the preferred promotion APromotion (a class, TD or option group)
  // to the teacher (nothing when it has it); removes it (nothing when it
  // has not). The right, both rows modifiable, the kinds.
  void AjouterDiplomePreferentiel(uint32_t ANumeroProfesseur, uint32_t APromotion);
  void SupprimerDiplomePreferentiel(uint32_t ANumeroProfesseur, uint32_t APromotion);

 protected:
  void DeclarerProxies() override;

 private:
  // The teacher's row after VerifierArticleModifiable and the kind check.
  TypeRessource LireProfesseur(uint32_t ANumero);
  // The row of a teacher changed by AModifier, written when it answers true.
  template <class F>
  void ModifierProfesseur(uint32_t ANumero, F&& AModifier);
  // A single-field setter: the right, the bound (when ABorne is not
  // negative), the row, the kind, then AModifier.
  template <class F>
  void Setter(uint32_t ANumero, int64_t AValeur, int64_t ABorne, F&& AModifier);
  // The status of ANumero (a row of zeros for 0 or a missing one).
  TypeStatutProfesseur Statut(uint32_t ANumero) const;
  // AValeur times the ratio of status AStatut, refused when it leaves 32 bits.
  int32_t SelonRapport(uint32_t AStatut, int32_t AValeur) const;
  // The days of the time grid.
  int32_t JoursGrille() const;
  bool CFAActive() const;
  // The teacher's quota row, made when it has none.
  uint32_t LigneQuotites(uint32_t ANumeroProfesseur);
  // The stored service spread over the weeks that had a quota (see above).
  void RepartirService(uint32_t ANumeroProfesseur);
  // The bulk frame over teachers: the right once, then AEtape per element.
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);

  TXiRessource* FRessources;  // not owned
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceProfesseur();
void RetirerServiceProfesseur();

}  // namespace ks
