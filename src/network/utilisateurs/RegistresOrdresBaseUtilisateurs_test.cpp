// The change orders tell the registry of their table of each change they
// apply to the copy, with the kind, the row's ident and the copy's table.
#include <gtest/gtest.h>

#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

namespace ks {
namespace registresordresbaseutilisateurs_test {

struct TEcouteurROBU {
  std::vector<std::pair<int, uint32_t>> Groupes;
  TXiGroupeUtilisateurs* Table = nullptr;
  int ServeursDonnees = 0;
  void SurGroupe(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable) {
    Groupes.push_back({int(AGenre), AIdent});
    Table = ATable;
  }
  void SurServeur(TypeGenreModifBU, uint32_t, TXiServeurDonnees*) { ++ServeursDonnees; }
};

TEST(RegistresOrdresBaseUtilisateurs, ChaqueChangementAppliqueEstNotifie) {
  essai::InformationApplicationEssai information;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), QString(), QString(), nullptr);
  gestion->Creer();
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                     static_cast<IGestionNetBaseUtilisateurs*>(gestion.get()));
  TEcouteurROBU ecouteur;
  AbonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurROBU::SurGroupe>(&ecouteur));
  AbonnerChangementsServeursDonnees(Methode<&TEcouteurROBU::SurServeur>(&ecouteur));
  Detenu<TOrdreModificationGroupeUtilisateurs> ordre = NouveauDetenu<TOrdreModificationGroupeUtilisateurs>(false);
  ordre->FIdent = ordre->FIdentLigne = 77;
  ordre->FNom = QStringLiteral("Vie scolaire");
  Ptr<IResultat> resultat;
  ordre->Traiter(resultat);
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  ordre->Traiter(resultat);
  EXPECT_EQ(ecouteur.Groupes, (std::vector<std::pair<int, uint32_t>>{{0, 77}, {2, 77}}));
  EXPECT_EQ(ecouteur.Table, gestion->GetBaseXiUTI()->Groupes());
  EXPECT_EQ(ecouteur.ServeursDonnees, 0);
  DesabonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurROBU::SurGroupe>(&ecouteur));
  DesabonnerChangementsServeursDonnees(Methode<&TEcouteurROBU::SurServeur>(&ecouteur));
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
  gestion->Liberer();
}

}  // namespace registresordresbaseutilisateurs_test
}  // namespace ks
