// The planning's copies of the users base: the profiles' and users'
// synchronisations (by source, by name or login by version, created, the
// sources gone cleared), the staff rows of the users with a profile here
// (created, kept without the deletion, deleted through the staff service
// with it; never the guest's), the copies' rights per operation, their
// deletions refused while in use and the cascade of a free one, the
// transfer of owned data ending refused when a kind stayed behind.
#include "services/people/ServicesCopiesUtilisateurs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "core/serialisation/Resultat.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Personnel.h"
#include "database/donnees/NetXi.h"
#include "model/stockage/SynchronisationAdministreUtilisateur.h"
#include "model/testing/BaseCompleteKSEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace copies_utilisateurs_test {
using O = TypeOptionOperationTableau;
using test::ClasseLevee;
using test::MessageLeve;
using test::TBaseKSTest;
using test::TStandServicesKS;

// A base with every real service and a users base of the test; nobody
// connected (the server's own work) unless a test connects someone.
struct StandCopies {
  TStandServicesKS Stand{TypeVersion{12, 0, 0, 0}};
  TBaseXiKS& B = *Stand.Base;
  test::TBaseUtilisateursTest& U = *Stand.Base.Gestion->Utilisateurs;
  TXiCopieGroupeUtilisateur& CopiesGroupes = *B.XiCopieGroupeUtilisateur();
  TXiCopieUtilisateur& Copies = *B.XiCopieUtilisateur();
  TXiPersonnel& Personnels = *B.XiPersonnel();
  Ptr<IServiceAdministreUtilisateur> Admin = Stand.Local<IServiceAdministreUtilisateur>();
  Ptr<IServiceCopieGroupeUtilisateur> Groupes = Stand.Local<IServiceCopieGroupeUtilisateur>();
  Ptr<IServiceCopieUtilisateur> Utilisateurs = Stand.Local<IServiceCopieUtilisateur>();

  StandCopies() {
    CopiesGroupes.Vider();
    Copies.Vider();
    Personnels.Vider();
  }
  void Profil(uint32_t ANumero, const QString& ANom) {
    U.Groupes.insert(ANumero);
    U.NomsGroupes[ANumero] = ANom;
  }
  void Utilisateur(uint32_t ANumero, const QString& ANom, const QString& APrenom, uint32_t AProfil,
                   const QString& ALogin = {}) {
    U.Utilisateurs.insert(ANumero);
    U.NomsEtPrenoms[ANumero] = {ANom, APrenom};
    if (AProfil != 0) U.Affectations[ANumero] = AProfil;
    if (!ALogin.isEmpty()) U.Logins[ANumero] = ALogin;
  }
  uint32_t CopieGroupe(const QString& ANom, uint32_t AOriginal = 0) {
    return TBaseKSTest::CreerDepuisDefauts(&CopiesGroupes, [&](TypeCopieGroupeUtilisateur& g) {
      g.NoOriginal = AOriginal;
      g.Nom = ANom;
    });
  }
  uint32_t Copie(const QString& ANom, const QString& APrenom = {}, uint32_t AOriginal = 0, uint32_t AGroupe = 0) {
    return TBaseKSTest::CreerDepuisDefauts(&Copies, [&](TypeCopieUtilisateur& u) {
      u.NoOriginal = AOriginal;
      u.Nom = ANom;
      u.Prenom = APrenom;
      u.NoCopieGroupe = AGroupe;
    });
  }
  // The staff row that stands for copy ACopie; 0 when none.
  uint32_t PersonnelDe(uint32_t ACopie) {
    return Personnels.NumeroParGenreEtNoTableExterne(TypeGenrePersonnel::GP_CopieUtilisateur, ACopie);
  }
};

// Profiles: found by source (renamed), else by name (linked), else made; a
// copy whose profile is gone is unlinked, never deleted.
TEST(ServicesCopiesUtilisateurs, SynchronisationDesProfils) {
  StandCopies s;
  s.Profil(1, QStringLiteral("Profs"));
  s.Profil(2, QStringLiteral("Vie scolaire"));
  s.Profil(3, QStringLiteral("Direction"));
  const uint32_t parNom = s.CopieGroupe(QStringLiteral("Profs"));
  const uint32_t renomme = s.CopieGroupe(QStringLiteral("Vie"), 2);
  const uint32_t perdu = s.CopieGroupe(QStringLiteral("Ancien"), 50);
  s.Admin->SynchroniserCopieGroupeUtilisateur();
  EXPECT_EQ(s.CopiesGroupes.Lire(parNom).NoOriginal, 1u);
  EXPECT_EQ(s.CopiesGroupes.Lire(renomme).Nom, QStringLiteral("Vie scolaire"));
  EXPECT_EQ(s.CopiesGroupes.Lire(perdu).NoOriginal, 0u);
  const uint32_t direction = s.CopiesGroupes.NumeroCopieParNoOriginal(3);
  ASSERT_NE(direction, 0u);
  EXPECT_EQ(s.CopiesGroupes.Lire(direction).Nom, QStringLiteral("Direction"));
  EXPECT_EQ(s.CopiesGroupes.NombreArticles(), 4);
  // Without a users base nothing moves.
  s.Stand.Base.Gestion->AvecBaseUtilisateurs = false;
  s.U.NomsGroupes[3] = QStringLiteral("Autre");
  s.Admin->SynchroniserCopieGroupeUtilisateur();
  EXPECT_EQ(s.CopiesGroupes.Lire(direction).Nom, QStringLiteral("Direction"));
}

// Users by source; else by the login (below version 8) or the name and
// first name (from 8 on); else made; a nameless user skipped; the sources
// and profile copies gone cleared on the copies left.
TEST(ServicesCopiesUtilisateurs, SynchronisationDesUtilisateursSelonLaVersion) {
  struct Cas {
    TypeVersion Version;
    bool ParLogin;
  };
  for (const Cas& c : {Cas{TypeVersion{7, 5}, true}, Cas{TypeVersion{8, 0}, false}}) {
    SCOPED_TRACE(c.Version.EnChaine(QStringLiteral("."), 0).toStdString());
    StandCopies s;
    s.Profil(1, QStringLiteral("Profs"));
    s.Admin->SynchroniserCopieGroupeUtilisateur();
    const uint32_t profs = s.CopiesGroupes.NumeroCopieParNoOriginal(1);
    s.Utilisateur(10, QStringLiteral("Durand"), QStringLiteral("Ana"), 1, QStringLiteral("adurand"));
    s.Utilisateur(11, QString(), QString(), 1, QStringLiteral("vide"));
    const uint32_t parLogin = s.Copie(QStringLiteral("adurand"));
    const uint32_t parNom = s.Copie(QStringLiteral("Durand"), QStringLiteral("Ana"));
    const uint32_t perdue = s.Copie(QStringLiteral("Parti"), QString(), 99, 77);
    s.Admin->SynchroniserCopieUtilisateur(c.Version);
    const uint32_t trouvee = c.ParLogin ? parLogin : parNom, laissee = c.ParLogin ? parNom : parLogin;
    const TypeCopieUtilisateur d = s.Copies.Lire(trouvee);
    EXPECT_EQ(d.NoOriginal, 10u);
    EXPECT_EQ(d.Nom, QStringLiteral("Durand"));
    EXPECT_EQ(d.Prenom, QStringLiteral("Ana"));
    EXPECT_EQ(d.NoCopieGroupe, profs);
    EXPECT_EQ(s.Copies.Lire(laissee).NoOriginal, 0u);
    EXPECT_EQ(s.Copies.NumeroCopieParNoOriginal(11), 0u) << "a user without a name gets no copy";
    EXPECT_EQ(s.Copies.Lire(perdue).NoOriginal, 0u);
    EXPECT_EQ(s.Copies.Lire(perdue).NoCopieGroupe, 0u);
    EXPECT_EQ(s.Copies.NombreArticles(), 3);
  }
}

// The staff rows of the users with a profile on this planning: made (not
// for the guest, a user without profile or a copy without name), kept by
// the synchronisation without deletion, deleted through the staff service
// by the one with it once the user lost the profile (his copy stays, its
// profile copy cleared).
TEST(ServicesCopiesUtilisateurs, SynchronisationDuPersonnel) {
  StandCopies s;
  s.Profil(1, QStringLiteral("Profs"));
  s.Utilisateur(10, QStringLiteral("Durand"), QStringLiteral("Ana"), 1);
  s.Utilisateur(11, QStringLiteral("Invité"), QString(), 1);
  s.U.Invite = 11;
  s.Utilisateur(12, QStringLiteral("Sans"), QStringLiteral("Profil"), 0);
  s.Admin->SynchroniserGeneral(TypeVersion{12, 0});
  const uint32_t durand = s.Copies.NumeroCopieParNoOriginal(10);
  ASSERT_NE(durand, 0u);
  ASSERT_NE(s.Copies.NumeroCopieParNoOriginal(11), 0u);
  ASSERT_NE(s.Copies.NumeroCopieParNoOriginal(12), 0u);
  const uint32_t personnel = s.PersonnelDe(durand);
  ASSERT_NE(personnel, 0u);
  EXPECT_EQ(s.Personnels.NombreArticles(), 1);
  EXPECT_EQ(s.Personnels.Lire(personnel).EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);
  s.Admin->SynchroniserPersonnel(false);
  EXPECT_EQ(s.Personnels.NombreArticles(), 1) << "one row per copy";

  s.U.Affectations.erase(10);
  s.Admin->SynchroniserCopieUtilisateur(TypeVersion{12, 0});
  EXPECT_EQ(s.Copies.Lire(durand).NoCopieGroupe, 0u);
  s.Admin->SynchroniserPersonnel(false);
  EXPECT_TRUE(s.Personnels.ArticleExiste(personnel)) << "no deletion without it";
  s.Admin->SynchroniserPersonnel(true);
  EXPECT_FALSE(s.Personnels.ArticleExiste(personnel));
  EXPECT_TRUE(s.Copies.ArticleExiste(durand));
}

// Without an administrator of the data server every change of the copies
// is refused and writes nothing; the synchronisations need no right.
TEST(ServicesCopiesUtilisateurs, DroitsParOperation) {
  using Appel = std::function<void(StandCopies&, uint32_t, uint32_t)>;
  const struct {
    const char* Nom;
    Appel Faire;
  } cas[] = {
      {"CopieGroupe.Creer", [](StandCopies& s, uint32_t, uint32_t) { uint32_t n; s.Groupes->Creer(5, "G", n); }},
      {"CopieGroupe.ModifierNom", [](StandCopies& s, uint32_t g, uint32_t) { s.Groupes->ModifierNom(g, "H"); }},
      {"CopieGroupe.Supprimer", [](StandCopies& s, uint32_t g, uint32_t) { s.Groupes->Supprimer(g); }},
      {"CopieGroupe.SupprimerTableau",
       [](StandCopies& s, uint32_t g, uint32_t) { s.Groupes->SupprimerTableau(std::vector<uint32_t>{g}, O::OOT_AnnulerSiErreur); }},
      {"Copie.Creer", [](StandCopies& s, uint32_t, uint32_t) { uint32_t n; s.Utilisateurs->Creer(5, "U", n); }},
      {"Copie.ModifierIdentite",
       [](StandCopies& s, uint32_t, uint32_t u) { s.Utilisateurs->ModifierIdentite(u, "N", "P"); }},
      {"Copie.Supprimer", [](StandCopies& s, uint32_t, uint32_t u) { s.Utilisateurs->Supprimer(u); }},
      {"Copie.SupprimerTableau",
       [](StandCopies& s, uint32_t, uint32_t u) {
         s.Utilisateurs->SupprimerTableau(std::vector<uint32_t>{u}, O::OOT_AnnulerSiErreur);
       }},
      {"Copie.TransfererLesDonneesProprietairesA",
       [](StandCopies& s, uint32_t, uint32_t u) { s.Utilisateurs->TransfererLesDonneesProprietairesA(u, u); }},
  };
  for (const bool administrateur : {false, true}) {
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(c.Nom) + (administrateur ? " (administrator)" : ""));
      StandCopies s;
      const uint32_t g = s.CopieGroupe(QStringLiteral("G0")), u = s.Copie(QStringLiteral("U0"));
      s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
      if (administrateur) s.U.Administrateurs.insert(7);
      s.Stand.Journaliser(&s.CopiesGroupes, QStringLiteral("G"));
      s.Stand.Journaliser(&s.Copies, QStringLiteral("U"));
      const QString leve = ClasseLevee([&] { c.Faire(s, g, u); });
      if (administrateur) {
        EXPECT_TRUE(leve.isEmpty()) << leve.toStdString();
        continue;
      }
      EXPECT_EQ(leve, QStringLiteral("TResultatBaseDroitsInsuffisants"));
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    }
  }
  StandCopies s;
  s.Profil(1, QStringLiteral("Profs"));
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_NO_THROW(s.Admin->SynchroniserGeneral(TypeVersion{12, 0}));
  EXPECT_NE(s.CopiesGroupes.NumeroCopieParNoOriginal(1), 0u);
}

// Deletions: a profile copy with a member or a user copy that owns a row
// is refused ("L'élement est déjà affecté") with nothing changed; a free
// user copy goes with its staff row; a bulk deletion counts each element.
TEST(ServicesCopiesUtilisateurs, SuppressionsEtCascade) {
  StandCopies s;
  const uint32_t profs = s.CopieGroupe(QStringLiteral("Profs")), libre = s.CopieGroupe(QStringLiteral("Libre"));
  const uint32_t membre = s.Copie(QStringLiteral("Durand"), QStringLiteral("Ana"), 0, profs);
  const uint32_t proprietaire = s.Copie(QStringLiteral("Petit"));
  TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [&](TypeMatiere& m) {
    m.Libelle = QStringLiteral("Maths");
    m.Proprietaire = proprietaire;
  });
  const uint32_t personnel = TBaseKSTest::CreerDepuisDefauts(&s.Personnels, [&](TypePersonnel& p) {
    p.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    p.NoTableExterne = membre;
  });
  EXPECT_EQ(MessageLeve([&] { s.Groupes->Supprimer(profs); }), QStringLiteral("L'élement est déjà affecté"));
  EXPECT_EQ(ClasseLevee([&] { s.Utilisateurs->Supprimer(proprietaire); }),
            QStringLiteral("TResultatBaseAnnulationElementAffecteAAutreElement"));
  EXPECT_TRUE(s.CopiesGroupes.ArticleExiste(profs));
  EXPECT_TRUE(s.Copies.ArticleExiste(proprietaire));
  EXPECT_THROW(s.Utilisateurs->Supprimer(999), EExceptionArticleInexistant);

  const Ptr<IResultat> r =
      s.Utilisateurs->SupprimerTableau(std::vector<uint32_t>{proprietaire, membre}, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_TRUE(s.Copies.ArticleExiste(proprietaire));
  EXPECT_FALSE(s.Copies.ArticleExiste(membre));
  EXPECT_FALSE(s.Personnels.ArticleExiste(personnel)) << "the staff row goes with its copy";
  EXPECT_EQ(s.Groupes->SupprimerTableau(std::vector<uint32_t>{profs, libre}, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_FALSE(s.CopiesGroupes.ArticleExiste(libre));
}

// The transfer runs every kind: a kind the connected user may not change
// stays with the former owner and the call ends refused after the others
// were handed over.
TEST(ServicesCopiesUtilisateurs, TransfertDesDonneesProprietaires) {
  StandCopies s;
  const uint32_t ancien = s.Copie(QStringLiteral("Ancien")), nouveau = s.Copie(QStringLiteral("Nouveau"));
  const uint32_t matiere = TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [&](TypeMatiere& m) {
    m.Libelle = QStringLiteral("Maths");
    m.Proprietaire = ancien;
  });
  const uint32_t calendrier = TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrier(), [&](TypeCalendrier& c) {
    c.Libelle = QStringLiteral("Semestre");
    c.Proprietaire = ancien;
  });
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCalendriers}));
  s.U.Administrateurs.insert(7);
  EXPECT_EQ(ClasseLevee([&] { s.Utilisateurs->TransfererLesDonneesProprietairesA(ancien, nouveau); }),
            QStringLiteral("TResultatBaseModificationImpossible"));
  EXPECT_EQ(s.B.XiCalendrier()->Lire(calendrier).Proprietaire, nouveau);
  EXPECT_EQ(s.B.XiMatiere()->Lire(matiere).Proprietaire, ancien);
  s.Stand.Base.Gestion->Accorder(Droit::ModifierMatiere);
  s.Utilisateurs->TransfererLesDonneesProprietairesA(ancien, nouveau);
  EXPECT_EQ(s.B.XiMatiere()->Lire(matiere).Proprietaire, nouveau);
}

// Staff after a read, through the base's own reading of its file: the
// synchronisation the base's companion asks at the end of the read gives
// the user with a profile here his staff row, and none to the others.
TEST(ServicesCopiesUtilisateurs, PersonnelSynchroniseApresLectureDeLaBase) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Copies.kal"));
  // Users 10 (profile 1 here) and 11 (none), of Idents 0x30 and 0x31; the file
  // names them by Ident.
  const auto utilisateurs = [] {
    Ptr<essai::TBaseUtilisateursIdentsEssai> u = Nouveau<essai::TBaseUtilisateursIdentsEssai>();
    u->AjouterGroupe(0x21, 1, QStringLiteral("Profs"));
    u->AjouterUtilisateur(0x30, 10, QStringLiteral("Durand"), QString());
    u->AjouterUtilisateur(0x31, 11, QStringLiteral("Sans profil"), QString());
    u->Affectations[10] = 1;
    return u;
  };
  {
    essai::TStandBaseCompleteKS stand;
    stand.Stand.Base.Gestion->Utilisateurs = utilisateurs();
    stand.NetBase().CreerBase(chemin, {}, {}, nullptr);
    for (const uint32_t n : {10u, 11u})
      TBaseKSTest::CreerDepuisDefauts(stand.Base()->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) {
        c.NoOriginal = n;
        c.Nom = n == 10 ? QStringLiteral("Durand") : QStringLiteral("Sans profil");
      });
    Ptr<IResultat> erreur;
    stand.NetBase().EnregistrerSous(chemin, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
    ASSERT_FALSE(erreur);
  }
  essai::TStandBaseCompleteKS relu;
  relu.Stand.Base.Gestion->Utilisateurs = utilisateurs();
  TBaseXiKS* base = relu.Base();
  std::unique_ptr<TListeProxiesServicesInvocables> liste = relu.Services.Proxies(false);
  Nouveau<TServiceAdministreUtilisateur>(liste.get(), &relu.NetBase(), base);
  relu.NetBase().SetProxiesLocaux(std::move(liste));
  TGestionSynchronisationAdministreUtilisateurServeur::Creer(&relu.Stand.Application, nullptr, base);
  // The stand's events go before its base: the companion stops listening first.
  const std::unique_ptr<void, std::function<void(void*)>> fin(&relu, [&](void*) {
    InvocateurEvenementNetBase(relu.Stand.Application).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  });
  Ptr<IResultat> erreur;
  relu.NetBase().LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
  ASSERT_FALSE(erreur);
  TXiCopieUtilisateur& copies = *base->XiCopieUtilisateur();
  TXiPersonnel& personnels = *base->XiPersonnel();
  constexpr auto genre = TypeGenrePersonnel::GP_CopieUtilisateur;
  const uint32_t durand = copies.NumeroCopieParNoOriginal(10), sans = copies.NumeroCopieParNoOriginal(11);
  ASSERT_NE(durand, 0u);
  ASSERT_NE(sans, 0u);
  const uint32_t personnel = personnels.NumeroParGenreEtNoTableExterne(genre, durand);
  ASSERT_NE(personnel, 0u);
  EXPECT_EQ(personnels.Lire(personnel).EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);
  EXPECT_EQ(personnels.NumeroParGenreEtNoTableExterne(genre, sans), 0u);
}

// A whole file of 9.5 read by the product's reader: the copies in their
// layouts (the user copy without first name), then the synchronisations the
// read asks after their tables: the user whose copy was read without his
// first name gets a copy of his own (the login not found below version 8),
// the other keeps his and loses the profile copy he no longer has here.
TEST(ServicesCopiesUtilisateurs, FichierAncienLuEntierPuisSynchronise) {
  essai::TOctetsAncienFormatKS groupes;
  groupes.Entier(5).Entier(1).Entier(MarqueurArticleEcrit).Entier(5).Entier(0x21).Texte("Profs");
  essai::TOctetsAncienFormatKS copies;
  copies.Entier(8).Entier(2);
  copies.Entier(MarqueurArticleEcrit).Entier(7).Entier(0x22).Texte("Dupont").Entier(5);
  copies.Entier(MarqueurArticleEcrit).Entier(8).Entier(0x23).Texte("Martin").Entier(5);
  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4).Entier(9).Entier(5).Entier(0).Entier(0);
  f.Entier(4).Entier(0x10);
  const QByteArray identifiant("{3C0E2B11-6A4D-4E8F-9C61-3D2A1B0F4E58}");
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  f.Donnee("CopieGroupeUtilisateur", "TNetCopieGroupeUtilisateur", groupes.o);
  f.Donnee("COPIEUTILISATEUR", "TNetCopieUtilisateurAvant10_0_0", copies.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("copies.kal"));
  {
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(f.o);
  }
  essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
  auto utilisateurs = Nouveau<essai::TBaseUtilisateursIdentsEssai>();
  stand.Base.Gestion->Utilisateurs = utilisateurs;
  utilisateurs->AjouterUtilisateur(0x22, 2, QStringLiteral("Dupont"), QStringLiteral("Léa"));
  utilisateurs->AjouterUtilisateur(0x23, 3, QStringLiteral("Martin"), QString());
  utilisateurs->AjouterGroupe(0x21, 1, QStringLiteral("Profs"));
  TListeProxiesServicesInvocables proxies;
  Nouveau<TServiceAdministreUtilisateur>(&proxies, stand.NetBase.get(), stand.Base.Base.get());
  stand.Base->SetListeProxies(&proxies);
  Ptr<IResultat> erreur;
  try {
    stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
  } catch (EResultat& e) {
    stand.Base->SetListeProxies(nullptr);
    FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
  }
  TXiCopieUtilisateur* table = stand.Base->XiCopieUtilisateur();
  EXPECT_EQ(table->Lire(table->NumeroDepuisIdent(7)).NoOriginal, 0u);
  const TypeCopieUtilisateur martin = table->Lire(table->NumeroDepuisIdent(8));
  EXPECT_EQ(martin.NoOriginal, 3u);
  EXPECT_EQ(martin.NoCopieGroupe, 0u);
  const uint32_t lea = table->NumeroCopieParNoOriginal(2);
  ASSERT_NE(lea, 0u);
  EXPECT_EQ(table->Lire(lea).Prenom, QStringLiteral("Léa"));
  EXPECT_EQ(table->NombreArticles(), 3);
  TXiCopieGroupeUtilisateur* groupesLus = stand.Base->XiCopieGroupeUtilisateur();
  EXPECT_EQ(groupesLus->Lire(groupesLus->NumeroDepuisIdent(5)).NoOriginal, 1u);
  EXPECT_EQ(groupesLus->NombreArticles(), 1);
  stand.Base->SetListeProxies(nullptr);
}

}  // namespace copies_utilisateurs_test
}  // namespace ks
