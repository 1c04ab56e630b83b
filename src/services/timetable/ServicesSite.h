// The small reference services of the timetable: sites with their travel
// times and the base's site settings (TServiceSite), weightings
// (TServicePonderation), course groupings (TServiceRegroupementCours) and
// course typologies (TServiceTypologieCours).
// Each is a reference service over its table (people/ServiceReferenceKS.h)
// registered for the planning's clients, its numbers bound to its tables.
//
// Sites. A new site gets a trip of duration 0 to and from every other site
// (two rows each, in the order of the other sites' numbers); a trip's
// duration changes one direction only. The default site changes only for an
// administrator of this data server (or the server's own work); naming the
// current default again is refused (TResultatBaseAffectationSiteParDefaut),
// and a base without a default gets one. Deleting a site (the default
// cannot go) leaves its courses without a site (the course service), moves
// its rooms to the default site (the rooms' service) and deletes its trips,
// in one transaction. The settings setters forward to the base's site
// settings (which record and announce their changes).
//
// Weightings. A numerator or denominator above 999999, a value above 10 or
// a denominator of 0 (no fraction) is refused with
// TResultatBaseAnnulationTraitementAvecErreur before anything is read; the
// default weighting can be neither changed nor deleted; one that a course
// uses (before or after contribution, or as T2) is refused with
// TResultatBaseAnnulationElementAffecteAAutreElement.
//
// Course groupings. A new one takes the name given (the table refuses a
// name another grouping has); one that a course still names is not deleted
// (TResultatBaseElementAffecteAAutreElement). The course service asks for
// the deletion of the grouping a course leaves and lets it stay when
// another course still has it, so a grouping goes with its last course.
//
// Typologies. A new one needs a name (TResultatBaseContexteIncorrect); a
// rename may empty it. "Aucun" (and the default typology) stay, and so does
// one the deletion analysis finds in use
// (TResultatBaseAnnulationElementAffecteAAutreElement).
//
// No profile right is asked by these services except the default site's
// administrator test. Bulk deletions have no transaction of their own.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_RegroupementCours.h"
#include "model/interfaces/ServiceKS_Site.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

// The largest numerator or denominator, and the largest value, of a weighting.
constexpr int32_t cTermeMaxPonderation = 999999;
constexpr double cValeurMaxPonderation = 10.0;

// Whether ANumerateur / ADenominateur may be a weighting.
bool PonderationAcceptable(int32_t ANumerateur, int32_t ADenominateur);

class TServiceSite : public TServiceReferenceKS, public virtual IServiceSite {
  KS_CLASSE_DECLAREE(TServiceSite, TServiceReferenceKS)
  KS_INTERFACES(IServiceSite, IInvokable)
 public:
  TServiceSite(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, TColor ACouleur, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroSite, const QString& ANom) override;
  void ModifierParDefaut(uint32_t ANumeroSite) override;
  void ModifierCouleur(uint32_t ANumeroSite, TColor ACouleur) override;
  void ModifierDureeTrajet(uint32_t ANumeroTrajetSite, int32_t ADureeTrajet) override;
  void ModifierGenreActivation(TypeGenreActivation AGenreActivation) override;
  void ModifierActivationPause(TypeGenrePauseSite AGenre, bool AActivation) override;
  void ModifierPositionPause(TypeGenrePauseSite AGenre, int32_t APosition) override;
  void ModifierMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMaxChangement) override;
  void Supprimer(uint32_t ANumeroSite) override;
};

class TServicePonderation : public TServiceReferenceKS, public virtual IServicePonderation {
  KS_CLASSE_DECLAREE(TServicePonderation, TServiceReferenceKS)
  KS_INTERFACES(IServicePonderation, IInvokable)
 public:
  TServicePonderation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerPonderation(int32_t ANumerateur, int32_t ADenominateur, uint32_t& ANumeroCree) override;
  void ModifierPonderation(uint32_t ANumeroPonderation, int32_t ANumerateur, int32_t ADenominateur) override;
  void SupprimerPonderation(uint32_t ANumeroPonderation) override;
  Ptr<IResultat> SupprimerTableauPonderations(std::span<const uint32_t> ATableauPonderations,
                                              TypeOptionOperationTableau AOption) override;
};

class TServiceRegroupementCours : public TServiceReferenceKS, public virtual IServiceRegroupementCours {
  KS_CLASSE(TServiceRegroupementCours, TServiceReferenceKS)
  KS_INTERFACES(IServiceRegroupementCours, IInvokable)
 public:
  TServiceRegroupementCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroRegroupementCours) override;
};

class TServiceTypologieCours : public TServiceReferenceKS, public virtual IServiceTypologieCours {
  KS_CLASSE_DECLAREE(TServiceTypologieCours, TServiceReferenceKS)
  KS_INTERFACES(IServiceTypologieCours, IInvokable)
 public:
  TServiceTypologieCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroTypologieCours, const QString& ANom) override;
  void ModifierCouleur(uint32_t ANumeroTypologieCours, TColor ACouleur) override;
  void Supprimer(uint32_t ANumeroTypologieCours) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauTypologieCours,
                                  TypeOptionOperationTableau AOption) override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesSite();
void RetirerServicesSite();

}  // namespace ks
