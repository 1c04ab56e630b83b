// What the tests of the web-space entries share: the reports the entry
// service sends, the program's connected identity with its users base, and a
// teacher with a web profile.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks::test {

// The reports of the entries, their texts in order.
class TAbonneRapportsSaisie : public TObjetInterfacable, public virtual INotifSaisieDuruvOvo {
  KS_CLASSE(TAbonneRapportsSaisie, TObjetInterfacable)
  KS_INTERFACES(INotifSaisieDuruvOvo)
 public:
  TAbonneRapportsSaisie() : TObjetInterfacable(true) {}
  void Saisie(int32_t, uint32_t, uint32_t, const QString& AJSON) override { Rapports.push_back(AJSON); }
  std::vector<QString> Rapports;
};

// The program's connected identity and its users base, as the server
// registers them; PendantSaisie runs when an entry records its user.
class TIdentiteSaisieEssai : public TObjetInterfacable,
                             public virtual IGestionUtilisateurConnecte,
                             public virtual IContexteUtilisateurConnecte,
                             public virtual IGestionBaseUtilisateurs {
  KS_CLASSE(TIdentiteSaisieEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte, IGestionBaseUtilisateurs)
 public:
  TIdentiteSaisieEssai() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 0; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return false; }
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = Contexte; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    Contexte = AContexte;
    if (PendantSaisie) PendantSaisie();
  }
  TBaseXiUTI* GetBaseXiUTI() override { return UTI.get(); }

  TypeContexteUtilisateurConnecte Contexte{7, 8, 9, TypeStatutConnexion::AutoriseModif, 1, 41, 42};
  std::function<void()> PendantSaisie;
  std::unique_ptr<TBaseXiUTI> UTI = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
};

// A teacher "P" with a web profile of its own ("Web", the timetable space
// with default rights); AProfil receives the profile.
inline uint32_t CreerProfesseurWeb(TBaseXiKS& ABase, uint32_t& AProfil) {
  AProfil = TBaseKSTest::CreerDepuisDefauts(ABase.XiAutorisationProfesseur(), [](TypeAutorisationProfesseur& a) {
    a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
    a.Libelle = QStringLiteral("Web");
    a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda] = TypeRubriqueAutorisationProfesseur{};
  });
  TypeRessource r;
  ABase.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = QStringLiteral("P");
  r.NumeroAutorisation = AProfil;
  return ABase.XiRessource()->CreerArticle(r);
}

}  // namespace ks::test
