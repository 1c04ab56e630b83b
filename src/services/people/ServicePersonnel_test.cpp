// The staff service: creation with its login (Martin3 after Martin and
// Martin2) and password, the administrator's right for every change, the
// password policy, logins with spaces, the CAS identifier set, repeated and
// cleared, the web space refused under a short password (a user copy's
// without its user's password), the rooms (groups
// and rooms already held skipped, another kind refused before anything),
// the deletion's cascade rolled back whole on a failure.
#include "services/people/ServicePersonnel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/serialisation/ValeursChiffrees.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/testing/LongueurMotDePasseEssai.h"
#include "services/testing/CourrierEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_personnel_test {
using O = TypeOptionOperationTableau;
using test::ClasseLevee;
using test::TStandServicesKS;

using test::Login;
using test::MotDePasse;
using test::TJournalCascade;

// A base with the real staff, logins', sent letters' and SMS' services (the
// changes of the sent rows written to one journal, the one its Panne names
// refused), an administrator of the data server connected (or a user who is
// not).
struct StandPersonnel {
  TStandServicesKS Stand{TypeVersion{12, 0, 0, 0}};
  TBaseXiKS& B = *Stand.Base;
  TXiPersonnel& Personnels = *B.XiPersonnel();
  TXiAuthentifiant& Logins = *B.XiAuthentifiant();
  TJournalCascade Cascade;
  Ptr<IServicePersonnel> Service;

  explicit StandPersonnel(bool AAdministrateur = true) {
    B.XiLettreEnvoyee()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("lettres"), &Cascade);
    B.XiSMSEnvoye()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("sms"), &Cascade);
    Service = Stand.Local<IServicePersonnel>();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierSalle}));
    Administrateur(AAdministrateur);
  }
  void Administrateur(bool AOui) {
    if (AOui)
      Stand.Base.Gestion->Utilisateurs->Administrateurs.insert(7);
    else
      Stand.Base.Gestion->Utilisateurs->Administrateurs.erase(7);
  }
  void Longueur(uint32_t AValeur) {
    test::DefinirLongueurMotDePasse(B.XiPublicationSurInternet(), AValeur);
  }
  uint32_t Creer(const QString& ANom, const QString& APrenoms = QStringLiteral("Anne")) {
    uint32_t n = 0;
    Service->Creer(ANom, APrenoms, n);
    return n;
  }
  uint32_t Salle(const char* ANom, int32_t ANombre = 1) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Salle);
    r.Nom = QString::fromLatin1(ANom);
    r.NombreSalles = ANombre;
    return B.XiRessource()->CreerArticle(r);
  }
  uint32_t LoginDe(uint32_t APersonnel) { return B.Requetes().Personnel->GetAuthentifiantDePersonnel(APersonnel); }
  QString LoginClair(uint32_t APersonnel) { return Logins.Lire(LoginDe(APersonnel)).Login.GetValeurEnClair(); }
  QString MotDePasseClair(uint32_t APersonnel) { return Logins.Lire(LoginDe(APersonnel)).MotDePasse.GetValeurEnClair(); }
};

// Creation: an attendant of the attendants' web space, Martin3 after the
// logins Martin and Martin2, a password of the policy's length.
TEST(ServicePersonnel, CreationLoginEtMotDePasse) {
  StandPersonnel s;
  s.Longueur(10);
  const uint32_t a = s.Creer("Martin", "A"), b = s.Creer("Martin", "B"), c = s.Creer("Martin", "C");
  EXPECT_EQ(s.LoginClair(a), QStringLiteral("Martin"));
  EXPECT_EQ(s.LoginClair(b), QStringLiteral("Martin2"));
  EXPECT_EQ(s.LoginClair(c), QStringLiteral("Martin3"));
  EXPECT_EQ(s.MotDePasseClair(c).size(), 10);
  EXPECT_EQ(s.Personnels.Lire(c).Genre, TypeGenrePersonnel::GP_Appariteur);
  EXPECT_EQ(s.Personnels.Lire(c).EspacePNet, TypeEspaceDuruvOvo::EPN_Appariteur);
}

// Without an administrator of the data server every change is refused and
// writes nothing.
TEST(ServicePersonnel, DroitsParOperation) {
  using Appel = std::function<void(StandPersonnel&, uint32_t, uint32_t)>;
  const std::pair<const char*, Appel> cas[] = {
      {"Creer", [](StandPersonnel& s, uint32_t, uint32_t) { s.Creer("Roy"); }},
      {"Supprimer", [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->Supprimer(p); }},
      {"ModifierNom", [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierNom(p, "X"); }},
      {"ModifierCivilite", [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierCivilite(p, 0); }},
      {"ModifierTelephonePortableNumero",
       [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierTelephonePortableNumero(p, "06"); }},
      {"ModifierMotDePasse",
       [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierMotDePasse(p, MotDePasse("abcdefghjk"), false); }},
      {"ModifierIdentifiantConnexion",
       [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierIdentifiantConnexion(p, Login("neuf")); }},
      {"ModifierIdentifiantCAS",
       [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierIdentifiantCAS(p, Login("cas")); }},
      {"ModifierEspacePNet",
       [](StandPersonnel& s, uint32_t p, uint32_t) { s.Service->ModifierEspacePNet(p, TypeEspaceDuruvOvo::EPN_Aucun); }},
      {"AssocierLesSalles",
       [](StandPersonnel& s, uint32_t p, uint32_t salle) { s.Service->AssocierLesSalles(p, std::vector<uint32_t>{salle}); }},
      {"EnleverLesSallesAssociees",
       [](StandPersonnel& s, uint32_t p, uint32_t salle) {
         s.Service->EnleverLesSallesAssociees(p, std::vector<uint32_t>{salle});
       }},
  };
  for (const auto& c : cas) {
    const char* nom = c.first;
    const Appel& faire = c.second;
    SCOPED_TRACE(nom);
    StandPersonnel s;
    const uint32_t p = s.Creer("Martin"), salle = s.Salle("S1"), autre = s.Salle("S2");
    s.Service->AssocierLesSalles(p, std::vector<uint32_t>{autre});
    if (std::string(nom) == "EnleverLesSallesAssociees") s.Service->AssocierLesSalles(p, std::vector<uint32_t>{salle});
    const TypePersonnel avant = s.Personnels.Lire(p);
    const QString motDePasse = s.MotDePasseClair(p);
    const int32_t lignes = s.Personnels.NombreArticles() + s.Logins.NombreArticles() +
                           s.B.XiRelationLogisticienSalle()->NombreArticles();
    s.Administrateur(false);
    EXPECT_EQ(ClasseLevee([&] { s.Stand.AppelDistant([&] { faire(s, p, salle); }); }),
              QStringLiteral("TResultatBaseDroitsInsuffisants"));
    EXPECT_EQ(s.Personnels.Lire(p).Nom, avant.Nom);
    EXPECT_EQ(s.MotDePasseClair(p), motDePasse);
    EXPECT_EQ(s.Personnels.NombreArticles() + s.Logins.NombreArticles() +
                  s.B.XiRelationLogisticienSalle()->NombreArticles(),
              lignes);
    s.Administrateur(true);
    EXPECT_EQ(ClasseLevee([&] { s.Stand.AppelDistant([&] { faire(s, p, salle); }); }), QString());
  }
}

// Passwords at the policy's bounds, logins without their spaces, the CAS
// identifier, the web space refused (and said) under a short password.
TEST(ServicePersonnel, MotsDePasseLoginsCASEtEspace) {
  StandPersonnel s;
  const uint32_t a = s.Creer("Martin"), b = s.Creer("Durand");
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierMotDePasse(a, MotDePasse("abcdefg"), false); }),
            QStringLiteral("TResultatBaseModificationElementImpossible"));
  s.Service->ModifierMotDePasse(a, MotDePasse("abcdefgh"), false);
  EXPECT_EQ(s.MotDePasseClair(a), QStringLiteral("abcdefgh"));
  s.Longueur(10);
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierMotDePasse(a, MotDePasse("abcdefghj"), false); }),
            QStringLiteral("TResultatBaseModificationElementImpossible"));
  for (int32_t longueur : {9, 55, 1})
    EXPECT_EQ(ClasseLevee([&] {
                s.Service->GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{a, b}, longueur,
                                                                   O::OOT_ContinuerSiErreur);
              }),
              QStringLiteral("TResultatBaseContexteIncorrect"));
  EXPECT_EQ(s.MotDePasseClair(a), QStringLiteral("abcdefgh"));

  // The web space under a password shorter than the policy (now 10): refused, unchanged.
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierEspacePNet(a, TypeEspaceDuruvOvo::EPN_Secretariat); }),
            QStringLiteral("TResultatBaseModificationElementImpossible"));
  EXPECT_EQ(s.Personnels.Lire(a).EspacePNet, TypeEspaceDuruvOvo::EPN_Appariteur);
  EXPECT_EQ(s.Service->GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{a}, 12, O::OOT_AnnulerSiErreur),
            nullptr);
  s.Service->ModifierEspacePNet(a, TypeEspaceDuruvOvo::EPN_Secretariat);
  EXPECT_EQ(s.Personnels.Lire(a).EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);

  s.Service->ModifierIdentifiantConnexion(a, Login(" jean  pierre "));
  EXPECT_EQ(s.LoginClair(a), QStringLiteral("jeanpierre"));
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantConnexion(b, Login("JEANPIERRE")); }),
            QStringLiteral("TResultatBaseLoginDejaUtilise"));

  s.Service->ModifierIdentifiantCAS(a, Login("cas.a"));
  s.Service->ModifierIdentifiantCAS(a, Login("cas.a"));
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(a, Login("cas.z")); }),
            QStringLiteral("TResultatBaseIdentifiantCASDejaAffecte"));
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(b, Login("cas.a")); }),
            QStringLiteral("TResultatBaseIdentifiantDejaAffecte"));
  EXPECT_EQ(s.Service->EffacerIdentifiantCASTableau(std::vector<uint32_t>{a}, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.B.Requetes().Personnel->GetAuthentifiantCASDePersonnel(a), 0u);
}

// Rooms: groups and rooms already held skipped, a resource of another kind
// or a missing one refused before any link; removal skips rooms not held.
TEST(ServicePersonnel, SallesAssociees) {
  StandPersonnel s;
  const uint32_t p = s.Creer("Martin");
  const uint32_t s1 = s.Salle("S1"), s2 = s.Salle("S2"), groupe = s.Salle("G", 3);
  TXiRelationLogisticienSalle& liens = *s.B.XiRelationLogisticienSalle();
  s.Service->AssocierLesSalles(p, std::vector<uint32_t>{s1, groupe, s1});
  EXPECT_EQ(liens.NumerosSallesDeLogisticien(p), (TCardinalDynArray{s1}));
  TypeRessource prof;
  s.B.XiRessource()->InitialiserArticle(prof, TypeGenreRessource::Professeur);
  const uint32_t professeur = s.B.XiRessource()->CreerArticle(prof);
  EXPECT_EQ(ClasseLevee([&] { s.Service->AssocierLesSalles(p, std::vector<uint32_t>{s2, professeur}); }),
            QStringLiteral("TResultatBaseContexteIncorrect"));
  EXPECT_THROW(s.Service->AssocierLesSalles(p, std::vector<uint32_t>{s2, 999}), EExceptionArticleInexistant);
  EXPECT_EQ(liens.NumerosSallesDeLogisticien(p), (TCardinalDynArray{s1}));
  s.Service->AssocierLesSallesPourTableau(std::vector<uint32_t>{p}, std::vector<uint32_t>{s2}, O::OOT_AnnulerSiErreur);
  EXPECT_EQ(liens.NumerosSallesDeLogisticien(p).size(), 2u);
  s.Service->EnleverLesSallesAssociees(p, std::vector<uint32_t>{s2, groupe});
  EXPECT_EQ(liens.NumerosSallesDeLogisticien(p), (TCardinalDynArray{s1}));
  // Under OOT_AnnulerSiErreur a failure raises; under the others it is dropped.
  EXPECT_ANY_THROW(s.Service->AssocierLesSallesPourTableau(std::vector<uint32_t>{999}, std::vector<uint32_t>{s2},
                                                           O::OOT_AnnulerSiErreur));
  EXPECT_NO_THROW(s.Service->AssocierLesSallesPourTableau(std::vector<uint32_t>{999, p}, std::vector<uint32_t>{s2},
                                                          O::OOT_ContinuerSiErreur));
  EXPECT_EQ(liens.NumerosSallesDeLogisticien(p).size(), 2u);
}

// Deletion: the rooms, the letters and SMS about him forgetting him, the
// logins, the row; a failure of any step or a missing service leaves all of it.
TEST(ServicePersonnel, SuppressionEnCascade) {
  struct Cas {
    const char* Panne;
    bool SansSMS;
  } cas[] = {{"", false}, {"lettres", false}, {"sms", false}, {"", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Panne);
    StandPersonnel s;
    const uint32_t p = s.Creer("Martin"), autre = s.Creer("Durand"), salle = s.Salle("S1");
    s.Service->AssocierLesSalles(p, std::vector<uint32_t>{salle});
    s.Service->ModifierIdentifiantCAS(p, Login("cas.m"));
    const int32_t personnel = int32_t(TypeGenreIndividu::GI_Personnel);
    const uint32_t lettre = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiLettreEnvoyee(), [&](TypeLettreEnvoyee& l) {
      l._GenreDestinataire = l._GenreCible = personnel, l.NumeroDestinataire = l.NumeroCible = p;
    });
    const uint32_t sms = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiSMSEnvoye(), [&](TypeSMSEnvoye& m) {
      m.VMSMID = QStringLiteral("sms-1"), m._GenreDestinataire = personnel, m.NumeroDestinataire = p;
    });
    s.Cascade.Panne = QString::fromLatin1(c.Panne);
    if (c.SansSMS) s.Stand.Proxies->SetProxy(IServiceSMSEnvoye::IID, nullptr);
    const bool reussit = !*c.Panne && !c.SansSMS;
    const QString leve = ClasseLevee([&] { s.Stand.AppelDistant([&] { s.Service->Supprimer(p); }); });
    EXPECT_EQ(leve.isEmpty(), reussit) << leve.toStdString();
    EXPECT_EQ(s.Personnels.ArticleExiste(p), !reussit);
    EXPECT_EQ(s.B.XiRelationLogisticienSalle()->NumerosSallesDeLogisticien(p).size(), reussit ? 0u : 1u);
    EXPECT_EQ(s.Logins.IdentsParIndividuEtGenreConnexion(p, TypeGenreConnexion::GConnex_Personnel).size(),
              reussit ? 0u : 2u);
    EXPECT_NE(s.LoginDe(autre), 0u);
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(lettre).NumeroDestinataire, reussit ? 0u : p);
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(lettre).NumeroCible, reussit ? 0u : p);
    EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(sms).NumeroDestinataire, reussit ? 0u : p);
    if (reussit)
      EXPECT_EQ(s.Cascade.Appels, (QStringList{QStringLiteral("lettres~%1").arg(lettre),
                                               QStringLiteral("lettres~%1").arg(lettre), QStringLiteral("sms~%1").arg(sms)}));
  }
}

// A user copy's web space: its password is the users base's, of which only
// the protected form is kept: refused while the copy's user is unknown or has
// none, written once he has one.
TEST(ServicePersonnel, EspacePNetDUneCopieUtilisateur) {
  StandPersonnel s;
  const uint32_t copie = s.Stand.CopieUtilisateur(20);
  const uint32_t p = test::TBaseKSTest::CreerDepuisDefauts(&s.Personnels, [&](TypePersonnel& r) {
    r.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    r.NoTableExterne = copie;
    r.EspacePNet = TypeEspaceDuruvOvo::EPN_Secretariat;
  });
  test::TBaseUtilisateursTest& u = *s.Stand.Base.Gestion->Utilisateurs;
  for (const bool connu : {false, true}) {
    SCOPED_TRACE(connu ? "user without password" : "unknown user");
    if (connu) {
      u.Utilisateurs.insert(20);
      u.SansMotDePasse.insert(20);
    }
    EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierEspacePNet(p, TypeEspaceDuruvOvo::EPN_Aucun); }),
              QStringLiteral("TResultatBaseModificationElementImpossible"));
    EXPECT_EQ(s.Personnels.Lire(p).EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);
  }
  u.SansMotDePasse.erase(20);
  s.Service->ModifierEspacePNet(p, TypeEspaceDuruvOvo::EPN_Aucun);
  EXPECT_EQ(s.Personnels.Lire(p).EspacePNet, TypeEspaceDuruvOvo::EPN_Aucun);
}

// Through a client's proxy: the rooms cross as idents.
TEST(ServicePersonnel, ParLeProxyDUnClient) {
  StandPersonnel s;
  uint32_t p = 0;
  s.Stand.Distant<IServicePersonnel>()->Creer("Martin", "Anne", p);
  ASSERT_TRUE(s.Personnels.ArticleExiste(p));
  const uint32_t salle = s.Salle("S1");
  s.Stand.Distant<IServicePersonnel>()->AssocierLesSalles(p, std::vector<uint32_t>{salle});
  EXPECT_EQ(s.B.XiRelationLogisticienSalle()->NumerosSallesDeLogisticien(p), (TCardinalDynArray{salle}));
}

}  // namespace service_personnel_test
}  // namespace ks
