// The information panels' service (TServicePanneauLumineux): published
// displays of the courses of chosen resources, each with its page settings,
// the pieces of course information it shows (17 rows in six groups, an
// order and a visibility each), its connection identity (a login of the
// panel connection kind) and the resources it shows.
//
// Rights: "Gérer les affichages pour panneaux lumineux"
// (Droit::GererPanneauLumineux) for every operation, checked first
// (CreerRelationPanneauxRessource checks it for each resource, and
// SupprimerRelationPanneauxRessource with an empty array does nothing).
//
// Creation, in one transaction: the row with the table's defaults and the
// name, the 17 information rows, and an identity whose login is the name
// without blanks made unique among panels (HallA, HallA2, ...) and whose
// password is drawn by the system's generator at the web-publication
// length. Deletion, in one transaction: the panel leaves its sub-families,
// loses its resource links, its information rows and its identities, then
// goes.
//
// Groups move whole: ModifierOrdreInfoAffiche takes the first kind of a group
// (gap_Salle, gap_Matiere, gap_EnseignantNom, gap_Public, gap_Site,
// gap_Type; any other is TResultatBaseContexteIncorrect) and swaps its
// first-level position with the group ADifferentiel positions away; while
// sites are not in use the hidden site group is jumped over. A target
// outside the groups' positions 1 to 6 is TResultatBaseContexteIncorrect,
// nothing changed. The setters of the page settings take any value.
//
// Durability: every change is made inside the call's transaction (creation
// and deletion in a nested one of their own): a crash before the call's
// commit keeps nothing of it.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_PanneauLumineux.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct TypePanneauLumineux;

class TServicePanneauLumineux : public TServiceReferenceKS, public virtual IServicePanneauLumineux {
  KS_CLASSE_DECLAREE(TServicePanneauLumineux, TServiceReferenceKS)
  KS_INTERFACES(IServicePanneauLumineux, IInvokable)
 public:
  TServicePanneauLumineux(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroPanneauLumineux, const QString& ANom) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauPanneauLumineux,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauPanneauxLumineux,
                                        uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiantConnexion(uint32_t ANumeroPanneauLumineux, const TypeLoginChiffre& AIdentifiant) override;
  Ptr<IResultat> ModifierNomEtablissement(std::span<const uint32_t> ATableauPanneauxLumineux,
                                          const QString& ANomEtablissement,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNomPage(std::span<const uint32_t> ATableauPanneauxLumineux, const QString& ANomPage,
                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierJeuxCouleurPolice(std::span<const uint32_t> ATableauPanneauxLumineux,
                                           TypeJeuxCouleurPolice AJeuxCouleurPolice,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierIntervalleDefilement(std::span<const uint32_t> ATableauPanneauxLumineux,
                                              int32_t ANombreSeconde, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNombrePlaceAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                            int32_t ANombreNombrePlaceAffiche,
                                            TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNatureCours(std::span<const uint32_t> ATableauPanneauxLumineux,
                                     const TypeEnsembleNatureCours& AEnsNaturesCours,
                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierTheme(std::span<const uint32_t> ATableauPanneauxLumineux, TypeTheme ATheme,
                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefPolice(std::span<const uint32_t> ATableauPanneauxLumineux, int32_t ACoefPolice,
                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierVisibiliteInfoAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                               TypeGenreAffichePanneau AGenreAffiche, bool AVisible,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierOrdreInfoAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                          TypeGenreAffichePanneau AGenreAffiche, int32_t ADifferentiel,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> CreerRelationPanneauxRessource(uint32_t ANumeroPanneauxLumineux,
                                                std::span<const uint32_t> ATableauRessources,
                                                TCardinalDynArray& ANumerosCrees,
                                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerRelationPanneauxRessource(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                    std::span<const uint32_t> ATableauNumeroRessource,
                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMemoAffiche(std::span<const uint32_t> ATableauPanneauxLumineux, bool AMemoAffiche,
                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierPublication(std::span<const uint32_t> ATableauPanneauxLumineux, bool AEstPublie,
                                     TypeOptionOperationTableau AOption) override;

 private:
  // The bulk step of one field: the panel checked modifiable, read, changed, written.
  template <class F>
  Ptr<IResultat> ModifierChamp(std::span<const uint32_t> APanneaux, TypeOptionOperationTableau AOption, F&& AModifier);
  void DeplacerGroupe(uint32_t APanneau, TypeGenreAffichePanneau AGenre, int32_t ADifferentiel);
  void SupprimerUnPanneau(uint32_t APanneau);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicePanneauLumineux();
void RetirerServicePanneauLumineux();

}  // namespace ks
