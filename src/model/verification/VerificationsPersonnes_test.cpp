// The people, subject, message and publication checks, with fakes of the
// business services that record their calls in one journal and change the
// tables as the services would: stray Boolean bytes, empty labels (deleted,
// renamed when refused, their users moved to no value first, in order), the
// copies of the users base's users and groups (with and without a users
// base), parent ranks, print formats, the persons of sent messages, tabs.
#include "model/verification/VerificationsPersonnes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/invocation/ProxyServiceInvocable.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_CopieGroupeUtilisateur.h"
#include "model/interfaces/ServiceKS_CopieUtilisateur.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/testing/ServiceKS_Civilite_Refus.h"
#include "model/testing/ServiceKS_CopieGroupeUtilisateur_Refus.h"
#include "model/testing/ServiceKS_CopieUtilisateur_Refus.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_Etablissement_Refus.h"
#include "model/testing/ServiceKS_GenreEtablissement_Refus.h"
#include "model/testing/ServiceKS_Matiere_Refus.h"
#include "model/testing/ServiceKS_Professeur_Refus.h"
#include "model/testing/ServiceKS_Responsable_Refus.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace verifications_personnes_test {

// The operations the checks do not call.
// Every fake writes "<service>.<operation>(<arguments>)" here.
using TJournalPersonnesEssai = QStringList;

// A row of AXi rewritten by AModifier.
template <class X, class F>
void ModifierRangeePersonnesEssai(X* AXi, uint32_t ANumero, F&& AModifier) {
  auto r = AXi->Lire(ANumero);
  AModifier(r);
  AXi->ModifierArticle(ANumero, r);
}

class TServiceMatierePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceMatiere> {
  KS_CLASSE(TServiceMatierePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiere)
 public:
  TServiceMatierePersonnesEssai(TXiMatiere* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  bool Refuser = false;  // Supprimer raises
  Ptr<IResultat> Supprimer(uint32_t ANumeroMatiere) override {
    FJournal << QStringLiteral("Matiere.Supprimer(%1)").arg(ANumeroMatiere);
    if (Refuser) throw Exception(QStringLiteral("matière utilisée"));
    FXi->SupprimerArticle(ANumeroMatiere);
    return {};
  }
  void ModifierLibelle(uint32_t ANumeroMatiere, const QString& ALibelle) override {
    FJournal << QStringLiteral("Matiere.ModifierLibelle(%1,%2)").arg(ANumeroMatiere).arg(ALibelle);
    ModifierRangeePersonnesEssai(FXi, ANumeroMatiere, [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }

 private:
  TXiMatiere* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceElevePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceElevePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceElevePersonnesEssai(TXiEleve* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Eleve.ModifierCivilite(%1,%2)").arg(ANumeroEleve).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroEleve, [&](TypeEleve& e) { e.NumeroCivilite = ANumeroCivilite; });
  }

 private:
  TXiEleve* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceResponsablePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceResponsable> {
  KS_CLASSE(TServiceResponsablePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceResponsable)
 public:
  TServiceResponsablePersonnesEssai(TXiResponsable* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Responsable.ModifierCivilite(%1,%2)").arg(ANumeroResponsable).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroResponsable,
                                 [&](TypeResponsable& r) { r.NumeroCivilite = ANumeroCivilite; });
  }

 private:
  TXiResponsable* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceProfesseurPersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceProfesseur> {
  KS_CLASSE(TServiceProfesseurPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceProfesseur)
 public:
  TServiceProfesseurPersonnesEssai(TXiRessource* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Professeur.ModifierCivilite(%1,%2)").arg(ANumeroRessource).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroRessource, [&](TypeRessource& r) { r.NumeroCivilite = ANumeroCivilite; });
  }


 private:
  TXiRessource* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceCivilitePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceCivilite> {
  KS_CLASSE(TServiceCivilitePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  TServiceCivilitePersonnesEssai(TXiCivilite* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumero) override {
    FJournal << QStringLiteral("Civilite.Supprimer(%1)").arg(ANumero);
    FXi->SupprimerArticle(ANumero);
  }

 private:
  TXiCivilite* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceGenreEtablissementPersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceGenreEtablissement> {
  KS_CLASSE(TServiceGenreEtablissementPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceGenreEtablissement)
 public:
  TServiceGenreEtablissementPersonnesEssai(TXiGenreEtablissement* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumero) override {
    FJournal << QStringLiteral("GenreEtablissement.Supprimer(%1)").arg(ANumero);
    FXi->SupprimerArticle(ANumero);
  }

 private:
  TXiGenreEtablissement* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceCopieGroupePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceCopieGroupeUtilisateur> {
  KS_CLASSE(TServiceCopieGroupePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCopieGroupeUtilisateur)
 public:
  TServiceCopieGroupePersonnesEssai(TXiCopieGroupeUtilisateur* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierNom(uint32_t ACopie, const QString& ANom) override {
    FJournal << QStringLiteral("CopieGroupeUtilisateur.ModifierNom(%1,%2)").arg(ACopie).arg(ANom);
    ModifierRangeePersonnesEssai(FXi, ACopie, [&](TypeCopieGroupeUtilisateur& c) { c.Nom = ANom; });
  }

 private:
  TXiCopieGroupeUtilisateur* FXi;
  TJournalPersonnesEssai& FJournal;
};

// The user copies' service: the identity written as asked, each call noted.
class TServiceCopiePersonnesEssai : public TObjetInterfacable, public TRefusEssai<IServiceCopieUtilisateur> {
  KS_CLASSE(TServiceCopiePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCopieUtilisateur)
 public:
  TServiceCopiePersonnesEssai(TBaseXiKS& ABase, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), B(ABase), FJournal(AJournal) {}
  void ModifierIdentite(uint32_t ACopie, const QString& ANom, const QString& APrenom) override {
    FJournal << QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,%2,%3)").arg(ACopie).arg(ANom, APrenom);
    ModifierRangeePersonnesEssai(B.XiCopieUtilisateur(), ACopie, [&](TypeCopieUtilisateur& c) {
      c.Nom = ANom;
      c.Prenom = APrenom;
    });
  }
 private:
  TBaseXiKS& B;
  TJournalPersonnesEssai& FJournal;
};

// The services of establishments and publication, in one object.
class TServicesDiversPersonnesEssai : public TObjetInterfacable,
                                      public TRefusEssai<IServiceEtablissement>,
                                      public virtual IServicePublicationSurInternet {
  KS_CLASSE(TServicesDiversPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtablissement, IServicePublicationSurInternet)
 public:
  TServicesDiversPersonnesEssai(TBaseXiKS& ABase, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), B(ABase), FJournal(AJournal) {}
  bool RefuserPublication = false;
  using TRefusEssai<IServiceEtablissement>::Creer;

  void ModifierGenreEtablissement(uint32_t AEtablissement, uint32_t AGenre) override {
    FJournal << QStringLiteral("Etablissement.ModifierGenreEtablissement(%1,%2)").arg(AEtablissement).arg(AGenre);
    ModifierRangeePersonnesEssai(B.XiEtablissement(), AEtablissement,
                                 [&](TypeEtablissement& e) { e.NumeroGenreEtablissement = AGenre; });
  }
  void ModifierPublie(uint32_t ANumero, bool APublie, bool AModifie) override {
    FJournal << QStringLiteral("Publication.ModifierPublie(%1,%2,%3)")
                    .arg(ANumero)
                    .arg(APublie ? "true" : "false", AModifie ? "true" : "false");
    if (RefuserPublication) throw Exception(QStringLiteral("refusé"));
    ModifierRangeePersonnesEssai(B.XiPublicationSurInternet(), ANumero,
                                 [&](TypePublicationSurInternet& p) { p.Publie = APublie; });
  }
  // Not called by the verifier.
  void Creer(uint32_t, const QString&, uint32_t, const QString&, TypeHttpVariable, uint32_t&, bool, bool) override {
    throw Exception(QStringLiteral("non utilisé"));
  }
  void ModifierValeur(uint32_t, const QString&, bool) override { throw Exception(QStringLiteral("non utilisé")); }
  void ModifierIndice(uint32_t, uint32_t) override { throw Exception(QStringLiteral("non utilisé")); }
  void Supprimer(uint32_t) override { throw Exception(QStringLiteral("non utilisé")); }

 private:
  TBaseXiKS& B;
  TJournalPersonnesEssai& FJournal;
};

class VerificationsPersonnes : public ::testing::Test {
 protected:
  VerificationsPersonnes() {
    Matieres = Ajouter<IServiceMatiere>(Nouveau<TServiceMatierePersonnesEssai>(Base->XiMatiere(), Journal));
    Ajouter<IServiceEleve>(Nouveau<TServiceElevePersonnesEssai>(Base->XiEleve(), Journal));
    Ajouter<IServiceResponsable>(Nouveau<TServiceResponsablePersonnesEssai>(Base->XiResponsable(), Journal));
    Ajouter<IServiceProfesseur>(Nouveau<TServiceProfesseurPersonnesEssai>(Base->XiRessource(), Journal));
    Ajouter<IServiceCivilite>(Nouveau<TServiceCivilitePersonnesEssai>(Base->XiCivilite(), Journal));
    Ajouter<IServiceGenreEtablissement>(
        Nouveau<TServiceGenreEtablissementPersonnesEssai>(Base->XiGenreEtablissement(), Journal));
    Ajouter<IServiceCopieGroupeUtilisateur>(
        Nouveau<TServiceCopieGroupePersonnesEssai>(Base->XiCopieGroupeUtilisateur(), Journal));
    Divers = Nouveau<TServicesDiversPersonnesEssai>(*Base, Journal);
    Ajouter<IServiceEtablissement>(Divers);
    Ajouter<IServiceCopieUtilisateur>(Nouveau<TServiceCopiePersonnesEssai>(*Base, Journal));
    Ajouter<IServicePublicationSurInternet>(Divers);
    Base->SetListeProxies(&Proxies);
  }
  ~VerificationsPersonnes() override { Base->SetListeProxies(nullptr); }

  template <class I, class S>
  Ptr<S> Ajouter(Ptr<S> AService) {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
    proxy->SetImplementation(static_cast<I*>(AService.get()));
    Proxies.AjouterProxy(proxy.get());
    return AService;
  }
  std::unique_ptr<TVerificateurTableKS> Verificateur(const char* ANom, TXiClientServeur_* ATable) {
    for (const auto* liste : {&VerificateursBaseCP(), &VerificateursBaseKS()})
      for (const TypeDeclarationVerificateurKS& d : *liste)
        if (QLatin1String(d.Nom) == QLatin1String(ANom))
          return NouveauVerificateurTable<TVerificateurTableKS>(&*Base, true, ATable, d);
    throw Exception(QStringLiteral("no verifier"));
  }
  static QString Verifier(TVerificateurTableKS& AVerificateur, uint8_t AOptions = cOptionVerifCorriger) {
    const Ptr<IErreur> e = AVerificateur.VerifierSpecifiques(CreerOptionsVerification(AOptions).get(), {});
    return e ? e->GetMessage() : QString();
  }
  test::TBaseUtilisateursTest& Utilisateurs() { return *Base.Gestion->Utilisateurs; }
  uint32_t Eleve(uint32_t ACivilite) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiEleve(), [&](TypeEleve& e) {
      e.Nom = QStringLiteral("E%1").arg(++FNoms);
      e.NumeroCivilite = ACivilite;
    });
  }
  uint32_t Responsable(uint32_t ACivilite) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiResponsable(), [&](TypeResponsable& r) {
      r.Nom = QStringLiteral("P%1").arg(++FNoms);
      r.NumeroCivilite = ACivilite;
    });
  }
  uint32_t Ressource(TypeGenreRessource AGenre, uint32_t ACivilite = 0) {
    TypeRessource r;
    Base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = QStringLiteral("R%1").arg(++FNoms);
    r.NumeroCivilite = ACivilite;
    return Base->XiRessource()->CreerArticle(r);
  }

  test::TBaseKSTest Base;
  TListeProxiesServicesInvocables Proxies;
  TJournalPersonnesEssai Journal;
  Ptr<TServiceMatierePersonnesEssai> Matieres;
  Ptr<TServicesDiversPersonnesEssai> Divers;
  int32_t FNoms = 0;
};

// ---------------------------------------------------------------------------
// Subjects, civilities, establishment kinds

TEST_F(VerificationsPersonnes, LesMatieres) {
  auto v = Verificateur("TVerificateurMatiere", Base->XiMatiere());
  auto matiere = [&](const QString& ALibelle, uint8_t APublie) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = ALibelle;
      m.CodeMatiere = QStringLiteral("C%1").arg(++FNoms);
      m.EstPublie = Boolean::DepuisOctet(APublie);
    });
  };
  const uint32_t deux = matiere("Maths", 2), saine = matiere("Histoire", 1);
  const uint32_t vide = matiere("", 0);
  const QString rapport = Verifier(*v);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurMatiereBoolean>TXiMatiere>%1> La matière n°%1 a un champ de "
                                              "type booléen dont l'ORD ne vaut ni 0 ni 1.\r\nModification article "
                                              "effectuée¤")
                                   .arg(deux)))
      << rapport.toStdString();
  EXPECT_EQ(Base->XiMatiere()->Lire(deux).EstPublie.Octet, 1);
  EXPECT_EQ(Base->XiMatiere()->Lire(saine).EstPublie.Octet, 1);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurMatiereVide>TXiMatiere>%1> La matière n°%1 a un libellé vide.¤")
                                   .arg(vide)));
  EXPECT_FALSE(Base->XiMatiere()->ArticleExiste(vide));

  // A subject still used: its deletion is refused, it is renamed.
  const uint32_t refusee = matiere("", 0);
  Matieres->Refuser = true;
  Journal.clear();
  Verifier(*v);
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Matiere.Supprimer(%1)").arg(refusee),
                                  QStringLiteral("Matiere.ModifierLibelle(%1,#####A Renommer#####)").arg(refusee)}));
  EXPECT_EQ(Base->XiMatiere()->Lire(refusee).Libelle, "#####A Renommer#####");
  EXPECT_EQ(Verifier(*v), QString());
}

// A civility without a name: its two students, its parent, then its teacher
// get no civility, then it is deleted; another teacher keeps hers.
TEST_F(VerificationsPersonnes, UneCiviliteSansNom) {
  auto v = Verificateur("TVerificateurCivilite", Base->XiCivilite());
  TypeCivilite c{.Nom = ""};
  const uint32_t vide = Base->XiCivilite()->CreerArticle(c);
  c.Nom = "Mme";
  const uint32_t mme = Base->XiCivilite()->CreerArticle(c);
  const uint32_t e1 = Eleve(vide), e2 = Eleve(vide), r = Responsable(vide);
  const uint32_t p = Ressource(TypeGenreRessource::Professeur, vide), autre = Ressource(TypeGenreRessource::Professeur, mme);
  const QString rapport = Verifier(*v);
  EXPECT_EQ(rapport, QStringLiteral("TVerificateurCiviliteVide>TXiCivilite>%1> La civilité n°%1 a un libellé vide.¤").arg(vide));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Eleve.ModifierCivilite(%1,0)").arg(e1),
                                  QStringLiteral("Eleve.ModifierCivilite(%1,0)").arg(e2),
                                  QStringLiteral("Responsable.ModifierCivilite(%1,0)").arg(r),
                                  QStringLiteral("Professeur.ModifierCivilite(%1,0)").arg(p),
                                  QStringLiteral("Civilite.Supprimer(%1)").arg(vide)}));
  EXPECT_FALSE(Base->XiCivilite()->ArticleExiste(vide));
  EXPECT_EQ(Base->XiRessource()->Lire(autre).NumeroCivilite, mme);
}

TEST_F(VerificationsPersonnes, UnGenreDEtablissementSansLibelle) {
  auto v = Verificateur("TVerificateurGenreEtablissement", Base->XiGenreEtablissement());
  TypeGenreEtablissement g{.Libelle = ""};
  const uint32_t vide = Base->XiGenreEtablissement()->CreerArticle(g);
  const uint32_t e = test::TBaseKSTest::CreerDepuisDefauts(Base->XiEtablissement(), [&](TypeEtablissement& x) {
    x.Nom = "Lycée";
    x.RangEtablissement = 1;
    x.NumeroGenreEtablissement = vide;
    x.NumeroRNE = "0750001A";
  });
  EXPECT_EQ(Verifier(*v),
            QStringLiteral("TVerificateurGenreEtablissementVide>TXiGenreEtablissement>%1> Le genre établissement n°%1 a "
                           "un libellé vide.¤")
                .arg(vide));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Etablissement.ModifierGenreEtablissement(%1,0)").arg(e),
                                  QStringLiteral("GenreEtablissement.Supprimer(%1)").arg(vide)}));
  EXPECT_FALSE(Base->XiGenreEtablissement()->ArticleExiste(vide));
}

// ---------------------------------------------------------------------------
// Copies of the users base's users and groups

TEST_F(VerificationsPersonnes, LesCopiesSuiventLaBaseDesUtilisateurs) {
  Utilisateurs().Utilisateurs = {10, 11};
  Utilisateurs().NomsEtPrenoms = {{10, {"Durand", "Ana"}}, {11, {"Petit", "Léo"}}};
  Utilisateurs().Groupes = {5};
  Utilisateurs().NomsGroupes = {{5, "Profs"}};
  Utilisateurs().Affectations = {{10, 5}, {11, 5}};
  auto groupe = [&](uint32_t ANoOriginal, const QString& ANom) {
    TypeCopieGroupeUtilisateur g{.NoOriginal = ANoOriginal, .Nom = ANom};
    return Base->XiCopieGroupeUtilisateur()->CreerArticle(g);
  };
  auto copie = [&](uint32_t ANoOriginal, const QString& ANom, const QString& APrenom, uint32_t AGroupe) {
    TypeCopieUtilisateur u{.NoOriginal = ANoOriginal, .Nom = ANom, .Prenom = APrenom, .NoCopieGroupe = AGroupe};
    return Base->XiCopieUtilisateur()->CreerArticle(u);
  };
  const uint32_t profs = groupe(5, "Anciens profs"), autres = groupe(0, "Autres"), perdu = groupe(77, "Perdu");
  const uint32_t sansGroupeNiNom = groupe(0, "");
  const uint32_t perdue = copie(99, "X", "", 0), nom = copie(10, "Dupont", "Ana", 0);
  const uint32_t prenom = copie(11, "Petit", "Leo", 0), vide = copie(0, "", "", 0);
  const uint32_t mauvaisGroupe = copie(10, "Durand", "Ana", autres);

  // Without a users base, nothing is known to be wrong with the originals.
  Base.Gestion->AvecBaseUtilisateurs = false;
  auto groupes = Verificateur("TVerificateurCopieGroupeUtilisateur", Base->XiCopieGroupeUtilisateur());
  auto utilisateurs = Verificateur("TVerificateurCopieUtilisateur", Base->XiCopieUtilisateur());
  EXPECT_EQ(Verifier(*groupes, cOptionVerifAutomatique),
            QStringLiteral("TVerificateurCopieGroupeUtilisateurNom>TXiCopieGroupeUtilisateur>%1> La copie groupe "
                           "utilisateur n°%1 a un champ nom non renseigné.¤")
                .arg(sansGroupeNiNom));
  EXPECT_EQ(Verifier(*utilisateurs, cOptionVerifAutomatique),
            QStringLiteral("TVerificateurCopieUtilisateurNom>TXiCopieUtilisateur>%1> La copie utilisateur n°%1 a un "
                           "champ nom non renseigné.¤")
                .arg(vide));

  Base.Gestion->AvecBaseUtilisateurs = true;
  QString rapport = Verifier(*groupes);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> NoOriginal incorrect\r\nModification article effectuée¤").arg(perdu)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie groupe utilisateur n°%1 a un champ nom pas à jour.¤").arg(profs)));
  EXPECT_EQ(Base->XiCopieGroupeUtilisateur()->Lire(perdu).NoOriginal, 0u);
  EXPECT_EQ(Base->XiCopieGroupeUtilisateur()->Lire(profs).Nom, "Profs");
  EXPECT_FALSE(Base->XiCopieGroupeUtilisateur()->ArticleExiste(sansGroupeNiNom));

  Journal.clear();
  rapport = Verifier(*utilisateurs);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> NoOriginal incorrect").arg(perdue))) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie utilisateur n°%1 a un champ nom pas à jour.¤").arg(nom)));
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie utilisateur n°%1 a un champ prenom pas à jour.¤").arg(prenom)));
  EXPECT_TRUE(rapport.contains(
      QStringLiteral(">%1> La copie utilisateur n°%1 a un champ NoCopieGroupe pas à jour.\r\nModification article effectuée¤")
          .arg(mauvaisGroupe)));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,Durand,Ana)").arg(nom),
                                  QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,Petit,Léo)").arg(prenom)}));
  EXPECT_EQ(Base->XiCopieUtilisateur()->Lire(perdue).NoOriginal, 0u);
  EXPECT_FALSE(Base->XiCopieUtilisateur()->ArticleExiste(vide));
  EXPECT_EQ(Base->XiCopieUtilisateur()->Lire(mauvaisGroupe).NoCopieGroupe, profs);
  EXPECT_EQ(Verifier(*utilisateurs), QString());

  // The group copy is not tested while the users base does not know this data server.
  ModifierRangeePersonnesEssai(Base->XiCopieUtilisateur(), mauvaisGroupe,
                               [&](TypeCopieUtilisateur& u) { u.NoCopieGroupe = autres; });
  Utilisateurs().ServeurCourantConnu = false;
  EXPECT_EQ(Verifier(*utilisateurs), QString());
}

// ---------------------------------------------------------------------------
// Parent ranks, print formats

TEST_F(VerificationsPersonnes, LesRangsDesResponsablesEtLesFormatsDImpression) {
  auto liens = Verificateur("TVerificateurRelationEleveResponsable", Base->XiRelationEleveResponsable());
  const uint32_t eleve = Eleve(0);
  std::map<uint32_t, uint32_t> niveaux;
  for (uint32_t niveau : {0u, 1u, 2u, 3u}) {
    TypeRelationEleveResponsable l;
    Base->XiRelationEleveResponsable()->InitialiserNouvelArticle(l);
    l.NumeroEleve = eleve;
    l.NumeroResponsable = Responsable(0);
    l.Niveau = niveau;
    niveaux[niveau] = Base->XiRelationEleveResponsable()->CreerArticle(l);
  }
  EXPECT_EQ(Verifier(*liens).count("Niveau incorrect\r\nSuppression article effectuée¤"), 2);
  for (const auto& [niveau, lien] : niveaux)
    EXPECT_EQ(Base->XiRelationEleveResponsable()->ArticleExiste(lien), niveau == 1 || niveau == 2) << niveau;

  auto formats = Verificateur("TVerificateurFormatImpression", Base->XiFormatImpression());
  const uint32_t f4 = test::TBaseKSTest::Creer(Base->XiFichierExterne(), TypeFichierExterne{.Genre = 4, .CheminRelatif = "a.mimp"});
  const uint32_t f5 = test::TBaseKSTest::Creer(Base->XiFichierExterne(), TypeFichierExterne{.Genre = 5, .CheminRelatif = "b"});
  auto format = [&](TypeGenreFormatImpression AGenre, uint32_t AFichier) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiFormatImpression(), [&](TypeFormatImpression& f) {
      f.NomDuFormat = QStringLiteral("F%1").arg(++FNoms);
      f.GenreFormat = AGenre;
      f.NumeroFichierExterne = AFichier;
    });
  };
  using G = TypeGenreFormatImpression;
  const uint32_t modeleBon = format(G::GFI_Modele, f4), modeleMauvais = format(G::GFI_Modele, f5);
  const uint32_t persoBon = format(G::GFI_FormatPerso, f5), persoMauvais = format(G::GFI_FormatPerso, f4);
  // A format whose file is gone (written past the table's reference check).
  const uint32_t sansFichier = format(G::GFI_Modele, f4);
  TTamponRecord copie(*Base->XiFormatImpression());
  Base->XiFormatImpression()->Description().Copier(Base->XiFormatImpression()->GetDonneesArticle(sansFichier), copie.Record());
  static_cast<TypeFormatImpression*>(copie.Record())->NumeroFichierExterne = 999;
  Base->XiFormatImpression()->Modifier(sansFichier, copie.Record());
  const QString rapport = Verifier(*formats);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> Les parametres d'impression n°%1 référence un fichier du mauvais genre\r\n"
                                              "Suppression article effectuée¤")
                                   .arg(modeleMauvais)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> Les parametres d'impression  n°%1 référence un fichier externe inexistant")
                                   .arg(sansFichier)));
  for (uint32_t f : {modeleBon, persoBon}) EXPECT_TRUE(Base->XiFormatImpression()->ArticleExiste(f));
  for (uint32_t f : {modeleMauvais, persoMauvais, sansFichier}) EXPECT_FALSE(Base->XiFormatImpression()->ArticleExiste(f));
}

// ---------------------------------------------------------------------------
// Persons of sent messages

TEST_F(VerificationsPersonnes, LesPersonnesDesSMSEtLettresEnvoyes) {
  const uint32_t eleve = Eleve(0), prof = Ressource(TypeGenreRessource::Professeur);
  auto sms = Verificateur("TVerificateurSMSEnvoyeCP", Base->XiSMSEnvoye());
  for (auto& verification : VerificationsIndividusDeMessages(true)) sms->AjouterVerificationArticle(std::move(verification));
  const struct {
    int32_t GenreDestinataire;
    uint32_t Destinataire;
    int32_t GenreCible;
    uint32_t Cible;
    const char* Message;  // nil: kept
  } cas[] = {
      {int32_t(TypeGenreIndividu::GI_Etudiant), eleve, int32_t(TypeGenreIndividu::GI_Enseignant), prof, nullptr},
      {int32_t(TypeGenreIndividu::GI_Parent), 0, int32_t(TypeGenreIndividu::GI_Etudiant), 0, nullptr},
      {int32_t(TypeGenreIndividu::GI_Etudiant), 999, 0, 0, "TVerificateurDestinataireDeSMSEnvoye>TXiSMSEnvoye>%1> NumeroDestinataire incorrect"},
      {int32_t(TypeGenreIndividu::GI_Enseignant), prof, int32_t(TypeGenreIndividu::GI_MaitreDeStage), 999,
       "TVerificateurCibleDeSMSEnvoye>TXiSMSEnvoye>%1> NumeroCible incorrect"},
      {int32_t(TypeGenreIndividu::GI_Etudiant), prof + eleve + 50, 0, 0, ">%1> NumeroDestinataire incorrect"},
      {6, 999, 40, 999, nullptr},  // kinds beyond the known ones are not tested
  };
  std::vector<uint32_t> numeros;
  for (const auto& c : cas) {
    TypeSMSEnvoye s;
    Base->XiSMSEnvoye()->InitialiserNouvelArticle(s);
    s.VMSMID = QStringLiteral("V%1").arg(++FNoms);
    s._GenreDestinataire = c.GenreDestinataire;
    s.NumeroDestinataire = c.Destinataire;
    s._GenreCible = c.GenreCible;
    s.NumeroCible = c.Cible;
    numeros.push_back(Base->XiSMSEnvoye()->CreerArticle(s));
  }
  const QString rapport = Verifier(*sms);
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Base->XiSMSEnvoye()->ArticleExiste(numeros[i]), cas[i].Message == nullptr);
    if (cas[i].Message) {
      EXPECT_TRUE(rapport.contains(QString::fromUtf8(cas[i].Message).arg(numeros[i]))) << rapport.toStdString();
    }
  }

  // A letter whose student is gone (written past the table's reference check).
  auto lettres = Verificateur("TVerificateurLettreEnvoyeeCP", Base->XiLettreEnvoyee());
  for (auto& verification : VerificationsIndividusDeMessages(false)) lettres->AjouterVerificationArticle(std::move(verification));
  EXPECT_EQ(lettres->VerificationArticle(0)->ClassName(), "TVerificateurDestinataireDeLettreEnvoyee");
  TypeLettreEnvoyee l;
  Base->XiLettreEnvoyee()->InitialiserNouvelArticle(l);
  l._GenreDestinataire = int32_t(TypeGenreIndividu::GI_Etudiant);
  l.NumeroDestinataire = eleve;
  l._GenreCible = int32_t(TypeGenreIndividu::GI_Etudiant);
  l.NumeroCible = eleve;
  const uint32_t lettre = Base->XiLettreEnvoyee()->CreerArticle(l);
  EXPECT_EQ(Verifier(*lettres), QString());
  l = Base->XiLettreEnvoyee()->Lire(lettre);
  l.NumeroCible = 999;
  Base->XiLettreEnvoyee()->Modifier(lettre, &l);
  EXPECT_EQ(Verifier(*lettres), QStringLiteral("TVerificateurCibleDeLettreEnvoyee>TXiLettreEnvoyee>%1> NumeroCible "
                                               "incorrect\r\nSuppression article effectuée¤")
                                    .arg(lettre));
}

// ---------------------------------------------------------------------------
// Publication tabs

TEST_F(VerificationsPersonnes, LesOngletsPubliesEtLeursSousOnglets) {
  TXiPublicationSurInternet& p = *Base->XiPublicationSurInternet();
  auto noeud = [&](uint32_t APere, const QString& ANom, uint32_t AIndice, bool APublie) {
    TypePublicationSurInternet r;
    p.InitialiserNouvelArticle(r);
    r.IdentPere = APere ? p.Lire(APere).Ident : 0;
    r.Nom = ANom;
    r.Indice = AIndice;
    r.Publie = APublie;
    return p.CreerArticle(r);
  };
  auto v = Verificateur("TVerificateurPublicationSurInternet", &p);
  const uint32_t espace = noeud(0, "Espace", 2, true);
  // Published without a published sub-tab: the one of lowest index is published.
  const uint32_t publie = noeud(espace, "Onglet", 0, true);
  const uint32_t s3 = noeud(publie, "Onglet", 3, false), s1 = noeud(publie, "Onglet", 1, false);
  noeud(publie, "Autre", 0, true);
  // Unpublished with published sub-tabs: those are unpublished.
  const uint32_t depublie = noeud(espace, "Onglet", 1, false);
  const uint32_t t0 = noeud(depublie, "Onglet", 0, true), t1 = noeud(depublie, "Onglet", 1, true);
  // Spaces 0 and 7 are never tested.
  for (uint32_t indice : {0u, 7u}) {
    const uint32_t e = noeud(0, "Espace", indice, true);
    noeud(noeud(e, "Onglet", 0, true), "Onglet", 0, false);
  }
  const QString rapport = Verifier(*v);
  EXPECT_EQ(rapport, QStringLiteral("TVerificateurPublicationOnglet>TXiPublicationSurInternet>%1> Onglets publié sans "
                                    "sous-onglets publiés¤\r\n"
                                    "TVerificateurPublicationOnglet>TXiPublicationSurInternet>%2> Onglets depublié avec "
                                    "sous-onglets publiés¤")
                         .arg(publie)
                         .arg(depublie));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Publication.ModifierPublie(%1,true,true)").arg(s1),
                                  QStringLiteral("Publication.ModifierPublie(%1,false,true)").arg(t0),
                                  QStringLiteral("Publication.ModifierPublie(%1,false,true)").arg(t1)}));
  EXPECT_FALSE(bool(p.Lire(s3).Publie));
  EXPECT_EQ(Verifier(*v), QString());

  // A refused switch is ignored; the engine's bound ends the corrections.
  p.ModifierArticle(s1, [&] { auto r = p.Lire(s1); r.Publie = false; return r; }());
  Divers->RefuserPublication = true;
  EXPECT_TRUE(Verifier(*v).contains("Onglets publié sans sous-onglets publiés"));
  EXPECT_FALSE(bool(p.Lire(s1).Publie));
}
}  // namespace verifications_personnes_test
}  // namespace ks
