// The users base's own data version, and the files of older versions: each
// written here by a writer of that version's layouts (its own records, field
// by field, over the same in-memory tables), then read by the users base of
// this program, which converts them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/testing/BaseUtilisateursEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks {
namespace formatsanciensuti_test {

// --- the layouts of the older versions, as those versions wrote them ---------------

struct UtilisateurV300Essai {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Nom;
  QString Login;       // hexadecimal text of the older 68-byte block
  QString MotDePasse;  // hexadecimal text of the older 28-byte block
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString IdentifiantLDAP;
};
KS_TYPE_RECORD(UtilisateurV300Essai, Ident, GenreUtilisateur, Nom, Login, MotDePasse, MDPModifiable, AdminPotentiel,
               Email, IdentifiantLDAP)

struct UtilisateurV301Essai {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Nom;
  QString Login;
  QString MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString IdentifiantLDAP;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(UtilisateurV301Essai, Ident, GenreUtilisateur, Nom, Login, MotDePasse, MDPModifiable, AdminPotentiel,
               Email, IdentifiantLDAP, IdentSolamir)

struct UtilisateurV302Essai {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Civilite;
  QString Nom;
  QString Prenom;
  QString Login;
  QString MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString NumTelephoneFixe;
  QString NumTelephonePortable;
  QString IdentifiantLDAP;
  QString IdentifiantCAS;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(UtilisateurV302Essai, Ident, GenreUtilisateur, Civilite, Nom, Prenom, Login, MotDePasse, MDPModifiable,
               AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable, IdentifiantLDAP, IdentifiantCAS,
               IdentSolamir)

struct GroupeV300Essai {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
};
KS_TYPE_RECORD(GroupeV300Essai, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion)

struct GroupeV301Essai {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(GroupeV301Essai, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion, IdentSolamir)

struct GroupeV302Essai {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits1;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
  uint32_t IdentSolamir;
  TByteDynArray Droits2;
};
KS_TYPE_RECORD(GroupeV302Essai, Ident, Nom, Autorisations, Droits1, DeconnexionAuto, DelaiDeconnexion, IdentSolamir,
               Droits2)

struct AffectationV3Essai {
  uint32_t Ident;
  uint32_t IdentProfilServeur;
  uint32_t IdentUtilisateur;
  uint32_t IdentGroupe;
};
KS_TYPE_RECORD(AffectationV3Essai, Ident, IdentProfilServeur, IdentUtilisateur, IdentGroupe)

struct DixEntiersEssai {
  int32_t E0, E1, E2, E3, E4, E5, E6, E7, E8, E9;
};
KS_TYPE_RECORD(DixEntiersEssai, E0, E1, E2, E3, E4, E5, E6, E7, E8, E9)

struct ProfilServeurV3Essai {
  uint32_t Ident;
  QString Nom;
  QString PortTcpEcoute;
  QString BaseAssociee;
  QString PosteHote;
  uint32_t AdresseHote;
  DixEntiersEssai Reserve1;
  DixEntiersEssai Reserve2;
  bool Iconifier;
  bool DemarrerEnService;
};
KS_TYPE_RECORD(ProfilServeurV3Essai, Ident, Nom, PortTcpEcoute, BaseAssociee, PosteHote, AdresseHote, Reserve1,
               Reserve2, Iconifier, DemarrerEnService)

// The user named so in the writer's base is the one an assignment names by
// an ident that no user of the file carries.
const QString NomUtilisateurParti = QStringLiteral("Parti");
constexpr uint32_t DecalageIdentParti = 1000;

QString HexaAncien(const QString& ATexte, int ATaille) {
  return QString::fromLatin1(test::TChiffreurValeursEssai::BlocAncien(ATexte, ATaille).toHex().toUpper());
}

QString MotDePasseClair(const TypeMotDePasseChiffre& AValeur) {
  QString clair;
  if (!AValeur.FValeurChiffree.isEmpty()) TryDechiffrerValeur(AValeur.FValeurChiffree, clair);
  return clair;
}

template <class N>
void EcrireUtilisateurCommun(const TypeUtilisateur& r, N& e) {
  e.Ident = r.Ident;
  e.GenreUtilisateur = r.GenreUtilisateur;
  e.Nom = r.Nom;
  // The older blocks keep the login as typed, spaces included.
  e.Login = HexaAncien(QStringLiteral(" ") + r.LoginUtilisateur.GetValeurEnClair() + QStringLiteral(" "), 68);
  e.MotDePasse = HexaAncien(MotDePasseClair(r.MotDePasse), 28);
  e.MDPModifiable = r.MDPModifiable;
  e.AdminPotentiel = r.AdminPotentiel;
  e.Email = r.Email;
  e.IdentifiantLDAP = r.IdentifiantLDAP;
}

void EcrireUtilisateurV300(TBaseXiUTI&, const TypeUtilisateur& r, UtilisateurV300Essai& e) { EcrireUtilisateurCommun(r, e); }
void EcrireUtilisateurV301(TBaseXiUTI&, const TypeUtilisateur& r, UtilisateurV301Essai& e) { EcrireUtilisateurCommun(r, e); }
void EcrireUtilisateurV302(TBaseXiUTI&, const TypeUtilisateur& r, UtilisateurV302Essai& e) {
  EcrireUtilisateurCommun(r, e);
  e.Civilite = r.Civilite;
  e.Prenom = r.Prenom;
  e.NumTelephoneFixe = r.NumTelephoneFixe;
  e.NumTelephonePortable = r.NumTelephonePortable;
  e.IdentifiantCAS = r.IdentifiantCAS;
}

template <class N>
void EcrireGroupeCommun(const TypeGroupeUtilisateurs& r, N& e) {
  e.Ident = r.Ident;
  e.Nom = r.Nom;
  e.Autorisations = r.Autorisations;
  e.DeconnexionAuto = r.DeconnexionAuto;
  e.DelaiDeconnexion = r.DelaiDeconnexion;
}
void EcrireGroupeV300(TBaseXiUTI&, const TypeGroupeUtilisateurs& r, GroupeV300Essai& e) {
  EcrireGroupeCommun(r, e);
  e.Droits = r.Droits;
}
void EcrireGroupeV301(TBaseXiUTI&, const TypeGroupeUtilisateurs& r, GroupeV301Essai& e) {
  EcrireGroupeCommun(r, e);
  e.Droits = r.Droits;
}
void EcrireGroupeV302(TBaseXiUTI&, const TypeGroupeUtilisateurs& r, GroupeV302Essai& e) {
  EcrireGroupeCommun(r, e);
  e.Droits1 = r.Droits;
  e.Droits2 = r.DroitsVieScolaire;  // dropped by the planning product's reading
}

void EcrireAffectationV3(TBaseXiUTI& ABase, const TypeAffectationUtilisateur& r, AffectationV3Essai& e) {
  e.Ident = r.Ident;
  e.IdentProfilServeur = ABase.ServeursDonnees()->IdentDepuisNumero(r.NumeroServeurDonnees);
  e.IdentUtilisateur = ABase.Utilisateurs()->IdentDepuisNumero(r.NumeroUtilisateur);
  if (ABase.Utilisateurs()->Lire(r.NumeroUtilisateur).Nom == NomUtilisateurParti) e.IdentUtilisateur += DecalageIdentParti;
  e.IdentGroupe = ABase.Groupes()->IdentDepuisNumero(r.NumeroGroupeUtilisateurs);
}

// Every data server written as the server profile of the same ident.
void EcrireProfilV3(TBaseXiUTI&, const TypeServeurDonnees& r, ProfilServeurV3Essai& e) {
  e.Ident = r.Ident;
  e.Nom = r.NomSysteme;
  e.PortTcpEcoute = r.ParametresPublication.PortTcpEcoute;
  e.BaseAssociee = r.FichierBase;
  e.PosteHote = r.ParametresPublication.NomMachineLocal;
  e.AdresseHote = 0x0100007F;
  e.Reserve1 = DixEntiersEssai{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // reserved: read and not used
  e.Iconifier = true;
}

// A stored table written in an older layout by AEcrire; never read.
template <class T, class N, void (*AEcrire)(TBaseXiUTI&, const T&, N&)>
class TEcrivainAncienUTI : public TNetXiTransType<T, N> {
  using TParentEcrivainUTI = TNetXiTransType<T, N>;
  KS_CLASSE(TEcrivainAncienUTI, TParentEcrivainUTI)
 public:
  using TParentEcrivainUTI::TParentEcrivainUTI;
  void ConvertirEnArticleType(const N&, T&, Ptr<IResultat>&, TypeActionNetXi) override {}
  void ConvertirEnEnregistrementType(const T& ARecord, N& AEnregistrement, Ptr<IResultat>&, uint32_t, bool) override {
    AEcrire(*static_cast<TBaseXiUTI*>(this->BaseXi()), ARecord, AEnregistrement);
  }
};

// A users base that writes its file in the layouts of its version (3.0.0.0,
// 3.0.1.0 or 3.0.2.0), the data servers as server profiles.
class TNetBaseUTIAncienneEssai : public TNetBaseUTI {
  KS_CLASSE(TNetBaseUTIAncienneEssai, TNetBaseUTI)
 public:
  using TNetBaseUTI::TNetBaseUTI;
  void CreerNetDonnees() override {
    const uint8_t sous = VersionUTI().Numeros.size() > 2 ? VersionUTI().Numeros[2] : 0;
    CreerNetXi<TEcrivainAncienUTI<TypeServeurDonnees, ProfilServeurV3Essai, &EcrireProfilV3>>(
        TXiServeurDonnees::Class(), {}, QString::fromLatin1(NomNetDonneeProfilServeur));
    const QString u = QString::fromLatin1(NomNetDonneeUtilisateur);
    const QString g = QString::fromLatin1(NomNetDonneeGroupeUtilisateurs);
    if (sous == 0) {
      CreerNetXi<TEcrivainAncienUTI<TypeUtilisateur, UtilisateurV300Essai, &EcrireUtilisateurV300>>(TXiUtilisateur::Class(), {}, u);
      CreerNetXi<TEcrivainAncienUTI<TypeGroupeUtilisateurs, GroupeV300Essai, &EcrireGroupeV300>>(TXiGroupeUtilisateurs::Class(), {}, g);
    } else if (sous == 1) {
      CreerNetXi<TEcrivainAncienUTI<TypeUtilisateur, UtilisateurV301Essai, &EcrireUtilisateurV301>>(TXiUtilisateur::Class(), {}, u);
      CreerNetXi<TEcrivainAncienUTI<TypeGroupeUtilisateurs, GroupeV301Essai, &EcrireGroupeV301>>(TXiGroupeUtilisateurs::Class(), {}, g);
    } else {
      CreerNetXi<TEcrivainAncienUTI<TypeUtilisateur, UtilisateurV302Essai, &EcrireUtilisateurV302>>(TXiUtilisateur::Class(), {}, u);
      CreerNetXi<TEcrivainAncienUTI<TypeGroupeUtilisateurs, GroupeV302Essai, &EcrireGroupeV302>>(TXiGroupeUtilisateurs::Class(), {}, g);
    }
    CreerNetXi<TEcrivainAncienUTI<TypeAffectationUtilisateur, AffectationV3Essai, &EcrireAffectationV3>>(
        TXiAffectationUtilisateur::Class(), {}, QString::fromLatin1(NomNetDonneeAffectationUtilisateur));
  }
};

// The factory of that users base, of version AVersion.
class TInstanciateurUTIAncienEssai : public TInstanciateurBaseUTIKSClient {
  KS_CLASSE(TInstanciateurUTIAncienEssai, TInstanciateurBaseUTIKSClient)
 public:
  TInstanciateurUTIAncienEssai(TGestionnaireInvocateursMultiples* AApplication, TypeVersion AVersion)
      : TInstanciateurBaseUTIKSClient(AApplication), FApplication(AApplication), FVersion(std::move(AVersion)) {}
  void Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    std::unique_ptr<TBaseXiUTI> baseXi = NouvelleBaseXi<TBaseXiUTI>(AOption, Option());
    Detenu<TNetBaseUTIAncienneEssai> netBase =
        NouveauDetenu<TNetBaseUTIAncienneEssai>(AOption, FApplication, this, 0u, baseXi.get());
    netBase->DefinirProduitsAcceptes(uint8_t(TypeProduitQuarnSolvane::PQS_KS), 0);
    netBase->SetVersionUTI(FVersion);
    netBase->RecreerNetDonnees();
    TBaseXiUTI* base = baseXi.get();
    netBase->DefinirGestionnairesInitiaux(Nouveau<TGestionnaireServeursDonneesInitiauxMonoServeur>(base).get(),
                                          Nouveau<TGestionnaireUtilisateursInitiaux>(base, TypeMotDePasseChiffre{}).get(),
                                          Nouveau<TGestionnaireGroupesUtilisateursInitiauxKS>(base).get());
    ABaseXi = std::move(baseXi);
    ANetBase = std::move(netBase);
  }

 private:
  TGestionnaireInvocateursMultiples* FApplication;
  TypeVersion FVersion;
};

TypeMotDePasseChiffre BlocUTI(const QString& ATexte) {
  TypeMotDePasseChiffre valeur;
  valeur.FValeurChiffree = test::TChiffreurValeursEssai::Bloc(ATexte);
  return valeur;
}

class FormatsAnciensUTITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    Chemin = Dossier.path() + QStringLiteral("/U.profils");
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  // A users file of version AVersion: the built-in rows, two data servers
  // "Lycee" and "College", a group "Profs" with automatic disconnection, the
  // user "Dupont" on both servers and "Parti", with AAvecParti on the school
  // (an assignment naming a user ident the file does not hold).
  void EcrireFichierAncien(const TypeVersion& AVersion, bool AAvecParti = true) {
    TGestionnaireInvocateursMultiples application;
    Ptr<TInstanciateurUTIAncienEssai> instanciateur = Nouveau<TInstanciateurUTIAncienEssai>(&application, AVersion);
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
    gestion->Creer();
    ASSERT_EQ(gestion->Ouvrir(false), OuvertureUTICreee) << Messages->Erreurs().join('|').toStdString();
    TBaseXiUTI& base = *gestion->GetBaseXiUTI();
    uint32_t serveurs[2];
    for (int i = 0; i < 2; ++i) {
      TypeServeurDonnees s{};
      s.GUID = QStringLiteral("{0000000%1-0000-0000-0000-000000000000}").arg(i);
      s.NomSysteme = i == 0 ? QStringLiteral("Lycee") : QStringLiteral("College");
      s.ParametresPublication.PortTcpEcoute = QString::number(49300 + i);
      s.ParametresPublication.NomMachineLocal = QStringLiteral("poste%1").arg(i);
      serveurs[i] = base.ServeursDonnees()->CreerArticle(s);
    }
    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("Profs");
    g.Autorisations = 1;
    g.Droits = TByteDynArray(32, 0x06);
    g.DroitsVieScolaire = TByteDynArray(32, 0x60);
    g.DeconnexionAuto = true;
    g.DelaiDeconnexion = 1800;
    const uint32_t groupe = base.Groupes()->CreerArticle(g);
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Civilite = QStringLiteral("M.");
    u.Nom = QStringLiteral("Dupont");
    u.Prenom = QStringLiteral("Jean");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("jdupont"));
    u.MotDePasse = BlocUTI(QStringLiteral("secret"));
    u.MDPModifiable = true;
    u.Email = QStringLiteral("jd@lycee.example");
    u.NumTelephoneFixe = QStringLiteral("0102030405");
    u.IdentifiantLDAP = QStringLiteral("uid=jd");
    u.IdentifiantCAS = QStringLiteral("cas-jd");
    const uint32_t dupont = base.Utilisateurs()->CreerArticle(u);
    TypeUtilisateur p{};
    p.GenreUtilisateur = GenreUtilisateurStandard;
    p.Nom = NomUtilisateurParti;
    p.LoginUtilisateur.SetValeurEnClair(QStringLiteral("parti"));
    const uint32_t parti = base.Utilisateurs()->CreerArticle(p);
    for (const auto& [serveur, utilisateur] : {std::pair{serveurs[0], dupont}, std::pair{serveurs[1], dupont},
                                               std::pair{serveurs[0], parti}}) {
      if (!AAvecParti && utilisateur == parti) continue;
      TypeAffectationUtilisateur a{};
      a.NumeroServeurDonnees = serveur;
      a.NumeroGroupeUtilisateurs = groupe;
      a.NumeroUtilisateur = utilisateur;
      base.Affectations()->CreerArticle(a);
    }
    // The writer's tables save nothing by themselves: the whole file once.
    ASSERT_TRUE(gestion->GetNetBaseUTI()->EnregistrerApresChangementHorsTransaction());
    gestion->Liberer();
  }

  essai::InformationApplicationEssai Information;
  test::TChiffreurValeursEssai Chiffreur;
  QTemporaryDir Dossier;
  QString Chemin;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

// The file's version, read from its head.
TypeVersion VersionFichierUTI(const QString& AChemin) {
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  instanciateur->Instancier(0, baseXi, netBase);
  uint8_t produit = 0;
  TypeVersion version;
  netBase->ExaminerFichier(AChemin, produit, version);
  netBase.reset();
  return version;
}

// The users files of the reproducers, kept beside these tests
// (testdata/utilisateurs): written by the writer of their version.
QString FichierReproducteurUTI(const QString& ANom) {
  return RepertoireExecutable() + QStringLiteral("testdata/utilisateurs/") + ANom;
}

// The transfer stream of the users file ANom of ADossier, as the program that opens it sends it.
QByteArray FluxDuFichierUTI(const QString& ADossier, const QString& ANom) {
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, ANom, &application);
  gestion->Creer();
  EXPECT_EQ(gestion->Ouvrir(true), OuvertureUTILue);
  TMemoryStream flux;
  gestion->EcrireDansFlux(&flux, false);
  gestion->Liberer();
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

}  // namespace formatsanciensuti_test

using namespace formatsanciensuti_test;
using essai::ContenuParClesUTI;
using essai::ReferencesPerduesUTI;

// Whatever the program's version (6.0.0.1 here), a users-base file and a
// transfer stream carry the users base's own version 4.0.0.0, and read back.
TEST_F(FormatsAnciensUTITest, LaBaseUtilisateursEcritSaPropreVersion) {
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  {
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
    gestion->Creer();
    ASSERT_EQ(gestion->Ouvrir(false), OuvertureUTICreee);
    EXPECT_EQ(gestion->GetNetBaseUTI()->VersionProgramme().EnChaine(QStringLiteral("."), 0), "4.0.0.0");
    gestion->Liberer();
  }
  EXPECT_EQ(VersionFichierUTI(Chemin).EnChaine(QStringLiteral("."), 0), "4.0.0.0");
  Ptr<TGestionBaseUtilisateurs> gestion =
      Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
  gestion->Creer();
  ASSERT_EQ(gestion->Ouvrir(false), OuvertureUTILue) << Messages->Erreurs().join('|').toStdString();
  TMemoryStream flux;
  gestion->EcrireDansFlux(&flux, false);
  // The stream holds the file's name, then the base as a sized block whose
  // head carries the version: read back by a copy, whatever the program.
  TGestionnaireInvocateursMultiples autreApplication;
  Ptr<TGestionBaseUtilisateurs> copie =
      Nouveau<TGestionBaseUtilisateurs>(Nouveau<TInstanciateurBaseUTIKSClient>(&autreApplication).get(), QString(),
                                        QString(), &autreApplication);
  copie->Creer();
  flux.SetPosition(0);
  copie->FusionnerDepuisFlux(&flux);
  EXPECT_NE(copie->GetBaseXiUTI()->ServeursDonnees()->ChercherParNomSysteme(QStringLiteral("MonoServeur")), 0u);
  copie->Liberer();
  gestion->Liberer();
}

// Files of 3.0.0.0, 3.0.1.0 and 3.0.2.0 read by this program: users, groups,
// server profiles turned into data servers, assignments through them.
TEST_F(FormatsAnciensUTITest, UnFichierAncienEstConvertiALaLecture) {
  for (const uint8_t sous : {0, 1, 2}) {
    SCOPED_TRACE(sous);
    ASSERT_TRUE(QFile::remove(Chemin) || !QFile::exists(Chemin));
    EcrireFichierAncien(TypeVersion{3, 0, sous, 0});
    ASSERT_EQ(VersionFichierUTI(Chemin).EnChaine(QStringLiteral("."), 0), QStringLiteral("3.0.%1.0").arg(sous));

    TGestionnaireInvocateursMultiples application;
    Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
    std::unique_ptr<TBaseXi> baseXi;
    Detenu<TNetBase> netBase;
    instanciateur->Instancier(0, baseXi, netBase);
    Ptr<IResultat> erreur;
    netBase->LireBaseDepuisFichiers(Chemin, {TypeModeOuvertureFichier::GOF_LectureSeule}, erreur, nullptr, nullptr, nullptr);
    TBaseXiUTI& base = *static_cast<TBaseXiUTI*>(baseXi.get());

    // The profiles are data servers now, with fresh GUIDs of their own.
    const uint32_t lycee = base.ServeursDonnees()->ChercherParNomSysteme(QStringLiteral("Lycee"));
    const uint32_t college = base.ServeursDonnees()->ChercherParNomSysteme(QStringLiteral("College"));
    ASSERT_NE(lycee, 0u);
    ASSERT_NE(college, 0u);
    QSet<QString> guids;
    for (uint32_t n : base.ServeursDonnees()->Numeros()) {
      const TypeServeurDonnees& s = base.ServeursDonnees()->Lire(n);
      EXPECT_FALSE(s.GUID.startsWith(QStringLiteral("{0000000"))) << s.GUID.toStdString();
      EXPECT_EQ(s.NomPublie, s.NomSysteme);
      guids.insert(s.GUID);
    }
    EXPECT_EQ(guids.size(), int(base.ServeursDonnees()->NombreArticles()));
    EXPECT_EQ(base.ServeursDonnees()->Lire(college).ParametresPublication.PortTcpEcoute, "49301");
    EXPECT_EQ(base.ServeursDonnees()->Lire(college).ParametresPublication.NomMachineLocal, "poste1");

    // The user: the login's clear text trimmed, the password enciphered again.
    // Both records compare without case (mode 1), as the older forms did.
    const uint32_t dupont = base.Utilisateurs()->ChercherParLogin(QStringLiteral("JDupont"));
    ASSERT_NE(dupont, 0u);
    const TypeUtilisateur& u = base.Utilisateurs()->Lire(dupont);
    EXPECT_EQ(u.LoginUtilisateur.GetValeurEnClair(), "jdupont");
    EXPECT_EQ(u.LoginUtilisateur.FModeComparaison, ModeComparaisonSansCasse);
    EXPECT_EQ(MotDePasseClair(u.MotDePasse), "secret");
    EXPECT_EQ(u.MotDePasse.FModeComparaison, ModeComparaisonSansCasse);
    EXPECT_TRUE(u.MotDePasse.EgalAValeurEnClair(QStringLiteral("SECRET")));
    EXPECT_EQ(u.Nom, "Dupont");
    EXPECT_EQ(u.Email, "jd@lycee.example");
    EXPECT_EQ(u.IdentifiantLDAP, "uid=jd");
    EXPECT_TRUE(u.MDPModifiable);
    EXPECT_TRUE(u.Synchronise);
    EXPECT_EQ(u.NumeroSolamir, 0u);
    // Before 3.0.2 no title, first name, telephones nor CAS identifier.
    EXPECT_EQ(u.Civilite, sous == 2 ? "M." : "");
    EXPECT_EQ(u.Prenom, sous == 2 ? "Jean" : "");
    EXPECT_EQ(u.NumTelephoneFixe, sous == 2 ? "0102030405" : "");
    EXPECT_EQ(u.IdentifiantCAS, sous == 2 ? "cas-jd" : "");

    // The groups: the planning's clients only, their rights; the
    // administration connects with both kinds.
    const uint32_t profs = base.Groupes()->ChercherParNom(QStringLiteral("Profs"));
    ASSERT_NE(profs, 0u);
    const TypeGroupeUtilisateurs& g = base.Groupes()->Lire(profs);
    EXPECT_EQ(g.Autorisations, 1);
    EXPECT_EQ(g.Droits, TByteDynArray(32, 0x06));
    EXPECT_TRUE(g.DroitsVieScolaire.empty());
    EXPECT_TRUE(g.ConnexionAutorisee[0]);
    EXPECT_FALSE(g.ConnexionAutorisee[1]);
    EXPECT_TRUE(g.DeconnexionAuto);
    EXPECT_EQ(g.DelaiDeconnexion, 1800u);
    const TypeGroupeUtilisateurs& admin = base.Groupes()->Lire(base.Groupes()->ChercherParAutorisations(GA_Admin));
    EXPECT_TRUE(admin.ConnexionAutorisee[0]);
    EXPECT_TRUE(admin.ConnexionAutorisee[1]);
    // One array before 3.0.2: none for the administration.
    EXPECT_EQ(admin.Droits.empty(), sous < 2);

    // The assignments point to the data servers made from the profiles.
    EXPECT_NE(base.Affectations()->GroupeDeLUtilisateur(dupont, lycee), 0u);
    EXPECT_NE(base.Affectations()->GroupeDeLUtilisateur(dupont, college), 0u);
    // The assignment whose user is gone: left out, reported; none names no user.
    EXPECT_EQ(base.Affectations()->NombreArticles(), 2);
    EXPECT_EQ(ReferencesPerduesUTI(base), QStringList());
    ASSERT_TRUE(erreur);
    QStringList messages{erreur->GetMessage()};
    for (const auto& r : erreur->GetTousLesResultats()) messages << r->GetMessage();
    EXPECT_EQ(messages.filter(QStringLiteral("Erreur conversion déserialisation TXiAffectationUtilisateur")).size(), 1)
        << messages.join('|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("Article inexistant TXiUtilisateur - IDENT = ")).size(), 1)
        << messages.join('|').toStdString();
    netBase.reset();
  }
}

}  // namespace ks

namespace ks {

// The reproducers' files, written again by the writers of their version
// when KS_ECRIRE_REPRODUCTEURS_UTI names this folder of the sources
// (src/model/utilisateurs): the users files of 3.0.0.0, with and without an
// assignment naming a user the file lacks; the inputs of the fuzz targets
// that once failed, the transfer stream of the converted file and a stream
// of the current layout whose assignment names user ident 0.
TEST_F(FormatsAnciensUTITest, LesReproducteursSeReecriventSurDemande) {
  const QString dossier = QString::fromLocal8Bit(qgetenv("KS_ECRIRE_REPRODUCTEURS_UTI"));
  if (dossier.isEmpty()) GTEST_SKIP() << "KS_ECRIRE_REPRODUCTEURS_UTI=<src/model/utilisateurs> to write them";
  const auto ecrire = [&](const QString& ANom, const QByteArray& AOctets) {
    const QString chemin = dossier + u'/' + ANom;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(chemin).path()));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(AOctets), AOctets.size());
  };
  const auto octets = [](const QString& AChemin) {
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  for (const bool parti : {true, false}) {
    ASSERT_TRUE(QFile::remove(Chemin) || !QFile::exists(Chemin));
    EcrireFichierAncien(TypeVersion{3, 0, 0, 0}, parti);
    ecrire(QStringLiteral("testdata/utilisateurs/") +
               (parti ? QStringLiteral("3.0.0.0-affectation-orpheline.profils") : QStringLiteral("3.0.0.0.profils")),
           octets(Chemin));
    if (!parti) ecrire(QStringLiteral("fuzz/FusionBaseUtilisateurs/flux-3.0.0.0-converti"), FluxDuFichierUTI(Dossier.path(), QStringLiteral("U.profils")));
  }
  // A file of the current layout whose assignment names user ident 0 (what
  // the conversion of an orphan assignment once kept), sent as it stands.
  QTemporaryDir courant;
  {
    TGestionnaireInvocateursMultiples application;
    Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), courant.path(), QStringLiteral("C.profils"), &application);
    gestion->Creer();
    ASSERT_EQ(gestion->Ouvrir(false), OuvertureUTICreee);
    TBaseXiUTI& base = *gestion->GetBaseXiUTI();
    TypeAffectationUtilisateur a{};
    a.Ident = base.Affectations()->DernierIdent() + 1;
    a.NumeroServeurDonnees = base.ServeursDonnees()->NumeroMonoServeur;
    a.NumeroGroupeUtilisateurs = base.Groupes()->NumeroAdministration;
    a.Synchronise = true;
    ASSERT_NE(base.Affectations()->Ajouter(a), 0u);
    base.Affectations()->SetDernierIdent(a.Ident);
    gestion->GetNetBaseUTI()->EnregistrerApresChangementHorsTransaction();
    TMemoryStream flux;
    gestion->EcrireDansFlux(&flux, false);
    const QByteArray fluxOctets(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
    ecrire(QStringLiteral("fuzz/GestionBaseUtilisateurs/flux-affectation-utilisateur-0"), fluxOctets);
    ecrire(QStringLiteral("fuzz/FusionBaseUtilisateurs/flux-affectation-utilisateur-0"), fluxOctets);
    gestion->Liberer();
  }
}

// A 3.0.0.0 file read by this program: converted, saved, and its transfer
// stream taken by every copy that takes the stream of the same rows in the
// current layout: a copy without file, a copy whose file holds its own
// built-in rows (of other idents than the file's), a copy that holds those
// rows from the current layout already; merged and taken whole alike, with
// the same rows as the file read.
TEST_F(FormatsAnciensUTITest, LeFluxDUnFichierAncienConvertiPasseAChaqueCopie) {
  ASSERT_TRUE(QFile::copy(FichierReproducteurUTI(QStringLiteral("3.0.0.0.profils")), Chemin));
  QFile::setPermissions(Chemin, QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray converti = FluxDuFichierUTI(Dossier.path(), QStringLiteral("U.profils"));
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  QStringList attendu;
  {
    Ptr<TGestionBaseUtilisateurs> lu =
        Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
    lu->Creer();
    ASSERT_EQ(lu->Ouvrir(false), OuvertureUTILue);
    attendu = ContenuParClesUTI(*lu->GetBaseXiUTI());
    lu->Liberer();
  }
  ASSERT_TRUE(attendu.contains(QStringLiteral("A jdupont:Profs:College"))) << attendu.join('|').toStdString();
  // The same rows made by the current layout: another base, built-in rows
  // of its own, the rows created over them.
  QTemporaryDir dossierCourant;
  QByteArray courant;
  {
    Ptr<TGestionBaseUtilisateurs> g =
        Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), dossierCourant.path(), QStringLiteral("C.profils"), &application);
    g->Creer();
    ASSERT_EQ(g->Ouvrir(false), OuvertureUTICreee);
    TBaseXiUTI& base = *g->GetBaseXiUTI();
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("Lycee");
    const uint32_t lycee = base.ServeursDonnees()->CreerArticle(s);
    s = TypeServeurDonnees{};
    s.NomSysteme = QStringLiteral("College");
    const uint32_t college = base.ServeursDonnees()->CreerArticle(s);
    TypeGroupeUtilisateurs p{};
    p.Nom = QStringLiteral("Profs");
    p.Autorisations = 1;
    const uint32_t profs = base.Groupes()->CreerArticle(p);
    uint32_t dupont = 0;
    for (const char* login : {"jdupont", "parti"}) {
      TypeUtilisateur u{};
      u.GenreUtilisateur = GenreUtilisateurStandard;
      u.Nom = QString::fromLatin1(login) == QStringLiteral("parti") ? NomUtilisateurParti : QStringLiteral("Dupont");
      u.LoginUtilisateur.SetValeurEnClair(QString::fromLatin1(login));
      const uint32_t n = base.Utilisateurs()->CreerArticle(u);
      if (!dupont) dupont = n;
    }
    for (uint32_t serveur : {lycee, college}) {
      TypeAffectationUtilisateur a{};
      a.NumeroServeurDonnees = serveur;
      a.NumeroGroupeUtilisateurs = profs;
      a.NumeroUtilisateur = dupont;
      base.Affectations()->CreerArticle(a);
    }
    ASSERT_TRUE(g->EnregistrerSiNecessaire());
    TMemoryStream flux;
    g->EcrireDansFlux(&flux, false);
    courant = QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
    EXPECT_EQ(ContenuParClesUTI(base), attendu) << "the same rows";
    g->Liberer();
  }
  const auto flux = [](const QByteArray& AOctets) {
    return std::make_unique<TMemoryStream>(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  };
  const struct {
    const char* Copie;
    bool Fichier;
    bool CouranteAvant;
  } cas[] = {{"sans fichier", false, false}, {"à son fichier", true, false}, {"qui tient déjà les lignes", true, true}};
  for (const auto& c : cas)
    for (const bool entier : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Copie << (entier ? ", taken whole" : ", merged"));
      QTemporaryDir dossier;
      Ptr<TGestionBaseUtilisateurs> copie = Nouveau<TGestionBaseUtilisateurs>(
          instanciateur.get(), c.Fichier ? dossier.path() : QString(), c.Fichier ? QStringLiteral("K.profils") : QString(),
          &application);
      copie->Creer();
      if (c.Fichier) ASSERT_EQ(copie->Ouvrir(true), OuvertureUTICreee);
      const auto prendre = [&](const QByteArray& AOctets) {
        const std::unique_ptr<TMemoryStream> f = flux(AOctets);
        if (entier)
          copie->LireDepuisFlux(f.get(), false);
        else
          copie->FusionnerDepuisFlux(f.get());
      };
      try {
        if (c.CouranteAvant) {
          prendre(courant);
          ASSERT_EQ(ContenuParClesUTI(*copie->GetBaseXiUTI()), attendu);
        }
        prendre(converti);
      } catch (const Exception& e) {
        FAIL() << e.Message().toStdString();
      }
      TBaseXiUTI& base = *copie->GetBaseXiUTI();
      EXPECT_EQ(ContenuParClesUTI(base), attendu);
      EXPECT_EQ(ReferencesPerduesUTI(base), QStringList());
      EXPECT_NE(base.Utilisateurs()->NumeroSuperviseur, 0u);
      EXPECT_NE(base.ServeursDonnees()->NumeroMonoServeur, 0u);
      if (c.Fichier) {
        copie->Liberer();
        copie->Creer();
        ASSERT_EQ(copie->Ouvrir(true), OuvertureUTILue);
        EXPECT_EQ(ContenuParClesUTI(*copie->GetBaseXiUTI()), attendu);
      }
      copie->Liberer();
    }
}

}  // namespace ks
