// The subjects' service (TServiceMatiere): creation, the setters of a
// subject's fields, their bulk forms, and the deletion with its detachments.
//
// Rights (the services' policy, README): "Créer des matières" to create,
// "Modifier des matières" for every setter (the bulk forms check it once
// before their loop), "Supprimer des matières" to delete; checked before
// anything is read.
//
// Texts. Creer, ModifierCode and ModifierLibelle keep the first 16
// characters of a code and the first 30 of a label; the other setters store
// their text whole. A label is never empty, and no text stored whole holds
// more than cLongueurMaxTexteHoraire characters (SaisiesReferencesHoraire.h);
// a colour holds in 24 bits. The code, label and full-name setters write
// only a changed value; the others write the row even when unchanged.
// ModifierIdentifiant refuses an identifier another subject carries
// (TResultatBaseIdentifiantDejaAffecte); an empty one clears it.
// ModifierChampsImportation (the import path) stores its texts and limits
// as given, with no bound on the limits.
//
// Limits of hours: from 0 to the places of a day (resp. of a week) of the
// time parameters, both bounds included, else
// TResultatBaseModificationElementImpossible before the row is read.
//
// A new subject is made incompatible with itself through the
// incompatibilities' service, unless its label is one of the two reserved
// ones ("Réservation de salles", "Matière à préciser").
//
// Deletion, in one transaction: refused (TResultatBaseSuppressionElementImpossible,
// its child naming the tables that keep it, the text of the deletion
// analysis) while courses, cancelled courses, grading services or the
// booking history name the subject; otherwise its programmes lose their
// associated service, its incompatibilities, curriculum subjects, family
// assignments and resource links go through their own services, then the
// row. A service the cascade needs and the base does not hold refuses the
// deletion (it is asked only when there is something to remove).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Matiere.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

// The longest code and label Creer, ModifierCode and ModifierLibelle keep.
inline constexpr int cLongueurCodeMatiere = 16;
inline constexpr int cLongueurLibelleMatiere = 30;

class TServiceMatiere : public TServiceReferenceKS, public virtual IServiceMatiere {
  KS_CLASSE_DECLAREE(TServiceMatiere, TServiceReferenceKS)
  KS_INTERFACES(IServiceMatiere, IInvokable)
 public:
  TServiceMatiere(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ACode, const QString& ALibelle, const TColor& ACouleur, uint32_t& ANumeroCree) override;
  void ModifierChampsImportation(uint32_t ANumeroMatiere, const QString& ACode, const QString& ALibelle,
                                 const QString& ALibelleLong, int32_t AMaxHeuresJour, int32_t AMaxHeuresHebdo,
                                 const QString& AIdentifiant) override;
  void ModifierCode(uint32_t ANumeroMatiere, const QString& ACode) override;
  void ModifierLibelle(uint32_t ANumeroMatiere, const QString& ALibelle) override;
  void ModifierNomComplet(uint32_t ANumeroMatiere, const QString& ANomComplet) override;
  void ModifierIdentifiant(uint32_t ANumeroMatiere, const QString& AIdentifiant) override;
  void ModifierCoeff(uint32_t ANumeroMatiere, uint32_t ACoeff) override;
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t> ATableauMatieres, int32_t AMaxHeuresJour,
                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t> ATableauMatieres, int32_t AMaxHeuresHebdo,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierMaxHeuresJour(uint32_t ANumeroMatiere, int32_t AMaxHeuresJour) override;
  void ModifierMaxHeuresHebdo(uint32_t ANumeroMatiere, int32_t AMaxHeuresHebdo) override;
  void ModifierCouleur(uint32_t ANumeroMatiere, TColor ACouleur) override;
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauMatieres, TColor ACouleur,
                                       TypeOptionOperationTableau AOption) override;
  void ModifierPublication(uint32_t ANumeroMatiere, bool AEstPublie) override;
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauMatieres, bool AEstPublie,
                                           TypeOptionOperationTableau AOption) override;
  void ModifierNonImprimable(uint32_t ANumeroMatiere, bool ANonImprimable) override;
  void ModifierProprio(uint32_t ANumeroMatiere, uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauMatieres, uint32_t ANumeroCopieUtilisateur,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauMatieres,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroMatiere) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMatieres, TypeOptionOperationTableau AOption) override;

 private:
  // A setter's step once the right is held: the row checked modifiable,
  // read, changed by AModifier, written.
  template <class F>
  void ModifierLigne(uint32_t ANumeroMatiere, F&& AModifier);
  void ModifierIdentifiantSansDroit(uint32_t ANumeroMatiere, const QString& AIdentifiant);
  void VerifierMaxHeures(int32_t AValeur, int32_t ABorne);
  int32_t PlacesParJour();
  int32_t PlacesParSemaine();
  // A bulk modification: the right once, then AEtape per element.
  template <class F>
  Ptr<IResultat> ModifierTableau(std::span<const uint32_t> ATableau, TypeOptionOperationTableau AOption, F&& AEtape);
  void SupprimerSansDroit(uint32_t ANumeroMatiere);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServiceMatiere();
void RetirerServiceMatiere();

}  // namespace ks
