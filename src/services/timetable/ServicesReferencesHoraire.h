// Three reference services of the timetable: the reasons of cancellations
// (TServiceMotifAnnulation), the incompatibilities between subjects
// (TServiceIncompatibiliteMatieres) and the hourly cost values
// (TServiceCoutHoraire). Each is a reference service over its table
// (people/ServiceReferenceKS.h) registered for the planning's clients.
//
// Rights (the services' policy, README): the reasons need one of the rights
// that let a user cancel courses (modify, create or delete courses); an
// incompatibility is made with the right to create or to modify subjects
// and removed with the right to modify or to delete them (the subjects'
// service makes and removes them within its own operations); the costs need
// the hourly-cost right. Checked before anything is read.
//
// Reasons. A new reason takes its text as its label and as its three
// audience labels, and the first 4 characters as its three codes. A label
// is never empty and no text exceeds cLongueurMaxTexteHoraire characters
// (SaisiesReferencesHoraire.h). One reason at most is the default: a
// reason made or set the default takes the flag from the former one (a
// table without a default gets one); naming the current default again is
// refused (TResultatBaseModificationElementParDefautImpossible). The
// default cannot be deleted (TResultatBaseArticleParDefaut), nor a reason a
// cancellation names (TResultatBaseSuppressionElementImpossible).
//
// Incompatibilities. Between two subjects A and B: the rows (A, B) and
// (B, A); of a subject with itself: one row (A, A). Made both ways in one
// transaction (a pair already stored is refused by the table); removed
// both ways, refused (TResultatBaseSuppressionImpossible) when a direction
// is missing. CreerTableau makes every pair of its two lists and answers
// the bulk result over the subjects of the first: each of them all or
// nothing. A bulk deletion counts a row already taken away with its reverse
// by an earlier element of the same call as done.
//
// Costs: a value is a finite number (ERangeError "Valeur hors limites"
// otherwise); a cost a teacher or a room still points to stays (its
// table's refusal).
//
// Bulk deletions have no transaction of their own: under OOT_AnnulerSiErreur
// the call's transaction undoes what was done. Threads: the main thread.
// Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_CoutHoraire.h"
#include "model/interfaces/ServiceKS_IncompatibiliteMatieres.h"
#include "model/interfaces/ServiceKS_MotifAnnulation.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct TypeMotifAnnulation;

// The characters of a new reason's codes.
inline constexpr int cLongueurCodeMotifAnnulation = 4;

class TServiceMotifAnnulation : public TServiceReferenceKS, public virtual IServiceMotifAnnulation {
  KS_CLASSE_DECLAREE(TServiceMotifAnnulation, TServiceReferenceKS)
  KS_INTERFACES(IServiceMotifAnnulation, IInvokable)
 public:
  TServiceMotifAnnulation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& AMotif, bool AEstDefaut, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierLibelleProf(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierLibellePublic(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierLibelleSalle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierCodeProf(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierCodePublic(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierCodeSalle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) override;
  void ModifierEstDefaut(uint32_t ANumeroMotifAnnulation) override;
  void Supprimer(uint32_t ANumeroMotifAnnulation) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMotifsAnnulation,
                                  TypeOptionOperationTableau AOption) override;

 private:
  void ExigerDroitMotif();
  // A text setter: the right, the text (a label when ALibelle), the row
  // checked modifiable, read, AChamp set, written.
  void ModifierTexte(uint32_t ANumero, const QString& ATexte, QString TypeMotifAnnulation::*AChamp, bool ALibelle);
  void SupprimerSansDroit(uint32_t ANumeroMotifAnnulation);
};

class TServiceIncompatibiliteMatieres : public TServiceReferenceKS, public virtual IServiceIncompatibiliteMatieres {
  KS_CLASSE_DECLAREE(TServiceIncompatibiliteMatieres, TServiceReferenceKS)
  KS_INTERFACES(IServiceIncompatibiliteMatieres, IInvokable)
 public:
  TServiceIncompatibiliteMatieres(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                  TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2, uint32_t& ANumeroCree) override;
  Ptr<IResultat> CreerTableau(std::span<const uint32_t> ATableauMatieres1, std::span<const uint32_t> ATableauMatieres2,
                              TypeOptionOperationTableau AOption) override;
  void RendreCompatible(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2) override;
  void Supprimer(uint32_t ANumeroRelationMatieres) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauIncompatibiliteMatieres,
                                  TypeOptionOperationTableau AOption) override;

 private:
  void ExigerDroitCreation();
  void ExigerDroitSuppression();
  uint32_t CreerSansDroit(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2);
  void RendreCompatibleSansDroit(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2);
};

class TServiceCoutHoraire : public TServiceReferenceKS, public virtual IServiceCoutHoraire {
  KS_CLASSE_DECLAREE(TServiceCoutHoraire, TServiceReferenceKS)
  KS_INTERFACES(IServiceCoutHoraire, IInvokable)
 public:
  TServiceCoutHoraire(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(double AValeur, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroCoutHoraire, double AValeur) override;
  void Supprimer(uint32_t ANumeroCoutHoraire) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCoutsHoraires,
                                  TypeOptionOperationTableau AOption) override;

 private:
  void SupprimerSansDroit(uint32_t ANumeroCoutHoraire);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesReferencesHoraire();
void RetirerServicesReferencesHoraire();

}  // namespace ks
