// The guardians' services: creation with a login and a generated password,
// the rights of every operation, the references and ranks a link needs
// (each refusal writing nothing), the table's unique keys, the SMS switch,
// the password policy, the CAS conflicts, the deletion's cascade (the
// students kept, a failure rolling all of it back), a call through a
// client's proxy, the declared bindings.
#include "services/people/ServicesResponsable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_LienParente.h"
#include "model/interfaces/ServiceKS_Profession.h"
#include "model/interfaces/ServiceKS_Situation.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Situation.h"
#include "model/testing/LongueurMotDePasseEssai.h"
#include "services/testing/CourrierEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_responsable_test {
using O = TypeOptionOperationTableau;
using test::ClasseLevee;
using test::TStandServicesKS;

using test::Login;
using test::MotDePasse;
using test::TJournalCascade;

// Creation needs two of these rights by itself: CreerParent for the guardian, then ModifierParent
// for the login row made with him. The links accept the same set, so a stand with the default
// rights can run both services; tests of a refusal reconnect with fewer.
constexpr std::initializer_list<Droit> cDroitsParents = {Droit::CreerParent, Droit::ModifierParent,
                                                         Droit::SupprimerParent};

// A base with the real guardians', links', logins', sent letters' and SMS'
// services, two students, a user holding ADroits; the changes of the sent
// letters and SMS written to one journal (the one its Panne names refused).
struct StandResponsables {
  // Has to stay the first member: B and the table references below are bound from it, and members
  // are initialised in the order of their declaration.
  TStandServicesKS Stand{TypeVersion{12, 0, 0, 0}};
  TBaseXiKS& B = *Stand.Base;
  TXiResponsable& Responsables = *B.XiResponsable();
  TXiRelationEleveResponsable& Relations = *B.XiRelationEleveResponsable();
  TXiAuthentifiant& Logins = *B.XiAuthentifiant();
  // One journal for both hooks, so Appels keeps the order of the changes across the two tables. An
  // empty Panne refuses nothing.
  TJournalCascade Cascade;
  Ptr<IServiceResponsable> Service;
  Ptr<IServiceRelationEleveResponsable> Liens;
  uint32_t E1 = 0, E2 = 0;

  // The rights are set last, so the hooks, the services and the two students are in place whatever
  // set a test asks for, even one that could create nothing.
  explicit StandResponsables(std::initializer_list<Droit> ADroits = cDroitsParents) {
    // The name given here is the one Panne is compared with and the prefix of the journal's
    // entries, as in "lettres~" followed by the row's number. Renaming it means changing the cases
    // of the deletion test.
    B.XiLettreEnvoyee()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("lettres"), &Cascade);
    B.XiSMSEnvoye()->NouveauHook<test::THookCascadeEssai>(QStringLiteral("sms"), &Cascade);
    Service = Stand.Local<IServiceResponsable>();
    Liens = Stand.Local<IServiceRelationEleveResponsable>();
    E1 = Eleve("Martin");
    E2 = Eleve("Durand");
    Droits(ADroits);
  }
  // Connects user 7 again with exactly these rights. The new set replaces the former one, so a
  // test can prepare its rows with full rights and then narrow them.
  void Droits(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  // Written straight to the table with default values, not through a students' service, so these
  // tests depend on no other service for their students.
  uint32_t Eleve(const char* ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [&](TypeEleve& e) { e.Nom = QString::fromLatin1(ANom); });
  }
  // Sets the policy's length for the passwords made or typed from now on; those already stored
  // keep theirs.
  void Longueur(uint32_t AValeur) {
    test::DefinirLongueurMotDePasse(B.XiPublicationSurInternet(), AValeur);
  }
  // Names no title, situation or profession, so the reference checks have nothing to refuse. Since
  // the first name defaults to Anne, two calls with the same ANom alone would collide on the
  // table's unique identity: give another APrenoms for a namesake.
  uint32_t Creer(const QString& ANom, const QString& APrenoms = QStringLiteral("Anne")) {
    TypeResponsable r;
    r.Nom = ANom;
    r.Prenoms = APrenoms;
    uint32_t n = 0;
    Service->CreerSurModele(r, n);
    return n;
  }
  // ANiveau is passed on unchecked, so that the service does the refusing. The kinship is not set
  // here; tests that need one set it through the service.
  uint32_t Lier(uint32_t AEleve, uint32_t AResponsable, uint32_t ANiveau) {
    TypeRelationEleveResponsable l;
    l.NumeroEleve = AEleve;
    l.NumeroResponsable = AResponsable;
    l.Niveau = ANiveau;
    uint32_t n = 0;
    Liens->CreerSurModele(l, n);
    return n;
  }
  // Finds the row holding the login and the password. A CAS identifier sits in a row of its own,
  // found by GetAuthentifiantCASDeResponsable.
  uint32_t LoginDe(uint32_t AResponsable) {
    return B.Requetes().Responsable->GetAuthentifiantDeResponsable(AResponsable);
  }
  // Reads the stored row and deciphers it, so the tests compare what was really written and not
  // what a service answered.
  QString LoginClair(uint32_t AResponsable) { return Logins.Lire(LoginDe(AResponsable)).Login.GetValeurEnClair(); }
  QString MotDePasseClair(uint32_t AResponsable) {
    return Logins.Lire(LoginDe(AResponsable)).MotDePasse.GetValeurEnClair();
  }
};

// Creation: the row as given, a login from the name without spaces (2 for
// a second guardian of the same name), a password of the policy's length.
TEST(ServiceResponsable, CreationLoginEtMotDePasse) {
  StandResponsables s;
  // The first names differ because the same name and first name twice would be refused as one
  // identity. The declarators run from left to right, so a takes the bare login and b finds it
  // used.
  const uint32_t a = s.Creer("De La Tour"), b = s.Creer("De La Tour", "Paul");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(s.Responsables.Lire(b).Prenoms, QStringLiteral("Paul"));
  EXPECT_EQ(s.LoginClair(a), QStringLiteral("DeLaTour"));
  EXPECT_EQ(s.LoginClair(b), QStringLiteral("DeLaTour2"));
  // This test has set no length yet, so the floor of the policy applies: max(setting, 8) gives 8.
  EXPECT_EQ(s.MotDePasseClair(a).size(), 8);
  // Above the floor the setting wins: max(12, 8) gives 12 for the guardian created next.
  s.Longueur(12);
  EXPECT_EQ(s.MotDePasseClair(s.Creer("Roy")).size(), 12);
}

// A refused creation leaves neither a row nor a login: a missing right, a
// reference to nothing, the table's unique identity taken.
TEST(ServiceResponsable, CreationRefuseeNeLaisseRien) {
  // Preparer spoils a record that is otherwise valid, so a refusal can only come from the field it
  // touched. SansDroit spoils the user's rights instead of the record.
  struct Cas {
    const char* Nom;
    std::function<void(TypeResponsable&)> Preparer;
    bool SansDroit;
    const char* Attendu;
  } cas[] = {
      {"droit", [](TypeResponsable&) {}, true, "TResultatBaseDroitsInsuffisants"},
      {"situation", [](TypeResponsable& r) { r.NumeroSituation = 9; }, false, "EExceptionArticleInexistant"},
      {"civilite", [](TypeResponsable& r) { r.NumeroCivilite = 9; }, false, "EExceptionArticleInexistant"},
      {"profession", [](TypeResponsable& r) { r.NumeroProfession = 9; }, false, "EExceptionArticleInexistant"},
      {"ville", [](TypeResponsable& r) { r.Adresse.Ville = 9; }, false, "EExceptionArticleInexistant"},
      {"doublon", [](TypeResponsable& r) { r.Nom = "Martin", r.Prenoms = "Anne"; }, false,
       "TResultatBaseCreationImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new base for each case, so the counts below start from the same state whatever the former
    // case did.
    StandResponsables s;
    // The row that the "doublon" case collides with: Martin, with the default first name Anne.
    s.Creer("Martin");
    // Only the creation right is withdrawn. ModifierParent stays, so the refusal cannot come from
    // the login's own check.
    if (c.SansDroit) s.Droits({Droit::ModifierParent, Droit::SupprimerParent});
    // Counted after Martin's creation, so his login is part of the reference and only one left
    // behind by the refused call would show.
    const int32_t logins = s.Logins.NombreArticles();
    TypeResponsable r;
    r.Nom = "Roy";
    c.Preparer(r);
    // A value other than 0, so that finding 0 afterwards proves the service reset the number
    // before failing and the caller cannot take an old one for a new guardian.
    uint32_t n = 7;
    const QString leve = ClasseLevee([&] { s.Stand.AppelDistant([&] { s.Service->CreerSurModele(r, n); }); });
    // Only the beginning of the class name is compared, so a more specific class whose name starts
    // the same way is accepted too.
    EXPECT_TRUE(leve.startsWith(QString::fromLatin1(c.Attendu))) << leve.toStdString();
    EXPECT_EQ(n, 0u);
    // The one row is Martin's.
    EXPECT_EQ(s.Responsables.NombreArticles(), 1);
    EXPECT_EQ(s.Logins.NombreArticles(), logins);
  }
}

// Every operation refuses a user without its right, before it writes.
TEST(ServiceResponsable, DroitsParOperation) {
  using Appel = std::function<void(StandResponsables&, uint32_t, uint32_t)>;
  const std::vector<uint32_t> vide;
  struct Cas {
    const char* Nom;
    // The right taken away for the first call. Faire receives the stand, the guardian and his
    // link, in that order, and is run twice: refused, then accepted.
    Droit Requis;
    Appel Faire;
  } cas[] = {
      {"CreerSurModele", Droit::CreerParent, [](StandResponsables& s, uint32_t, uint32_t) { s.Creer("Roy"); }},
      {"Modifier", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) {
         // Modifier replaces the whole row, so the case starts from the stored one and changes a
         // single field; an empty record would wipe the name.
         TypeResponsable x = s.Responsables.Lire(r);
         x.EMail = "a@b";
         s.Service->Modifier(r, x);
       }},
      {"ModifierVille", Droit::ModifierParent, [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierVille(r, 0); }},
      {"ModifierPays", Droit::ModifierParent, [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierPays(r, 0); }},
      {"ModifierProvince", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierProvince(r, 0); }},
      {"ModifierCivilite", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierCivilite(r, 0); }},
      {"ModifierSituation", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierSituation(r, 0); }},
      {"ModifierProfession", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierProfession(r, 0); }},
      {"ModifierDestinataireEnvoiInfo", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierDestinataireEnvoiInfo(r, true); }},
      {"ModifierAutorisationSMS", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierAutorisationSMS(r, true); }},
      {"ModifierTelephonePortableIndicatif", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierTelephonePortableIndicatif(r, "+33"); }},
      {"ModifierMotDePasse", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierMotDePasse(r, MotDePasse("abcdefghjk"), false); }},
      {"ModifierIdentifiantConnexion", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierIdentifiantConnexion(r, Login("neuf")); }},
      {"ModifierIdentifiantCAS", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->ModifierIdentifiantCAS(r, Login("cas.r")); }},
      {"GenererAutomatiquementMotDePasseTableau", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) {
         // A length of 10 lies within [8, 54], so the range check lets it through and the call
         // gets as far as the rights of the guardian.
         s.Service->GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{r}, 10, O::OOT_AnnulerSiErreur);
       }},
      {"Supprimer", Droit::SupprimerParent, [](StandResponsables& s, uint32_t r, uint32_t) { s.Service->Supprimer(r); }},
      {"Lien.CreerSurModele", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t r, uint32_t) { s.Lier(s.E2, r, 1); }},
      {"Lien.ModifierLienParente", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t, uint32_t l) { s.Liens->ModifierLienParente(l, 0); }},
      {"Lien.Modifier", Droit::ModifierParent,
       [](StandResponsables& s, uint32_t, uint32_t l) {
         // Rank 2 is free for this student, whose only link has rank 1, so the change passes once
         // the rights are back.
         TypeRelationEleveResponsable x = s.Relations.Lire(l);
         x.Niveau = 2;
         s.Liens->Modifier(l, x);
       }},
      {"Lien.Supprimer", Droit::SupprimerParent,
       [](StandResponsables& s, uint32_t, uint32_t l) { s.Liens->Supprimer(l); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    StandResponsables s;
    const uint32_t r = s.Creer("Martin");
    // This takes rank 1 of E1 and the pair E1 and r. The case that creates a link therefore uses
    // E2, or the table would refuse it even with every right.
    const uint32_t l = s.Lier(s.E1, r, 1);
    // Every right but the one the operation needs; a link, which the
    // students' rights open as well, with the creation rights only.
    const bool lien = QString::fromLatin1(c.Nom).startsWith(QStringLiteral("Lien."));
    TypeEnsembleDroits autres;
    // For "Supprimer" the user keeps CreerParent, ModifierParent and CreerEleve. For
    // "Lien.Supprimer" he keeps only CreerParent and CreerEleve, because ModifierParent would also
    // open the deletion of a link. The "Lien." prefix of the case's name decides, so a new link
    // case has to bear it.
    for (Droit d : {Droit::CreerParent, Droit::ModifierParent, Droit::SupprimerParent, Droit::CreerEleve})
      if (d != c.Requis && (!lien || d == Droit::CreerParent || d == Droit::CreerEleve)) autres.Ajouter(d);
    // Connects directly because the set is built at run time, while the stand's Droits takes a
    // list written in the code.
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, autres);
    const QStringList avant = {QString::number(s.Responsables.NombreArticles()),
                               QString::number(s.Relations.NombreArticles()),
                               QString::number(s.Logins.NombreArticles())};
    const QString leve = ClasseLevee([&] { s.Stand.AppelDistant([&] { c.Faire(s, r, l); }); });
    // A bulk form raises its bulk result (its element refused) under OOT_AnnulerSiErreur.
    if (QString::fromLatin1(c.Nom).endsWith(QStringLiteral("Tableau")))
      EXPECT_FALSE(leve.isEmpty());
    else
      EXPECT_EQ(leve, QStringLiteral("TResultatBaseDroitsInsuffisants"));
    EXPECT_EQ((QStringList{QString::number(s.Responsables.NombreArticles()),
                           QString::number(s.Relations.NombreArticles()), QString::number(s.Logins.NombreArticles())}),
              avant);
    // The generated password has 8 characters, while the cases that change it would store 10, so
    // the length is enough to show that nothing was written.
    EXPECT_EQ(s.MotDePasseClair(r).size(), 8);
    s.Droits(cDroitsParents);
    // The same call on the same rows now passes, which shows that the missing right was the sole
    // cause of the refusal. The SMS case passes as well, though the guardian has no mobile number:
    // that refusal is returned as a result and not raised.
    EXPECT_EQ(ClasseLevee([&] { s.Stand.AppelDistant([&] { c.Faire(s, r, l); }); }), QString());
  }
}

// The links: ranks 1 and 2 only, the student and guardian required, the
// kinship optional; the table's keys refuse a second guardian of a rank
// and a second link with the same guardian; nothing is written on refusal.
TEST(ServiceRelationEleveResponsable, CreationControlee) {
  StandResponsables s;
  const uint32_t r1 = s.Creer("Martin"), r2 = s.Creer("Durand");
  // Fills rank 1 of E1 with r1, which the last two cases run into: one by the rank, the other by
  // the guardian.
  ASSERT_NE(s.Lier(s.E1, r1, 1), 0u);
  struct Cas {
    const char* Nom;
    // 0 and 99 are both tried for the student and the guardian: 0 means "none" and is accepted for
    // the kinship, but here it has to be refused just like a number without a row.
    uint32_t Eleve, Responsable, Niveau, Lien;
    const char* Attendu;
  } cas[] = {
      {"rang 0", s.E1, r2, 0, 0, "TResultatBaseContexteIncorrect"},
      {"rang 3", s.E1, r2, 3, 0, "TResultatBaseContexteIncorrect"},
      {"eleve absent", 99, r2, 2, 0, "EExceptionArticleInexistant"},
      {"eleve 0", 0, r2, 2, 0, "EExceptionArticleInexistant"},
      {"responsable absent", s.E1, 99, 2, 0, "EExceptionArticleInexistant"},
      {"responsable 0", s.E1, 0, 2, 0, "EExceptionArticleInexistant"},
      {"lien absent", s.E1, r2, 2, 99, "EExceptionArticleInexistant"},
      {"second rang 1", s.E1, r2, 1, 0, "TResultatBaseCreationImpossible"},
      {"meme responsable", s.E1, r1, 2, 0, "TResultatBaseCreationImpossible"},
  };
  // The cases share one base, which works only because a refusal writes nothing; the count checked
  // at the end of each turn would reveal a case that disturbs the next ones.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The fields are given by position: Ident, student, guardian, rank, kinship. The Ident is 0
    // since the row does not exist yet.
    TypeRelationEleveResponsable l{0, c.Eleve, c.Responsable, c.Niveau, c.Lien};
    uint32_t n = 7;
    const QString leve = ClasseLevee([&] { s.Stand.AppelDistant([&] { s.Liens->CreerSurModele(l, n); }); });
    EXPECT_TRUE(leve.startsWith(QString::fromLatin1(c.Attendu))) << leve.toStdString();
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s.Relations.NombreArticles(), 1);
  }
  // The guardian refused above is accepted with a free rank, so the refusals came from the values
  // tried and not from him.
  EXPECT_NE(s.Lier(s.E1, r2, 2), 0u);
  // Ranks are counted per student: r2 is second for E1 and first for E2.
  EXPECT_NE(s.Lier(s.E2, r2, 1), 0u);
}

// A link replaced keeps its Ident; a refused replacement leaves it as it
// was; a kinship set then cleared; deleted alone and in bulk.
TEST(ServiceRelationEleveResponsable, RemplaceeEtSupprimee) {
  StandResponsables s;
  const uint32_t r1 = s.Creer("Martin"), r2 = s.Creer("Durand");
  // r1 has rank 1 for both students, which the table's keys allow; l3 takes the rank left at E2.
  const uint32_t l1 = s.Lier(s.E1, r1, 1), l2 = s.Lier(s.E2, r1, 1), l3 = s.Lier(s.E2, r2, 2);
  const uint32_t ident = s.Relations.Lire(l1).Ident;
  uint32_t lien = 0;
  TypeLienParente p;
  p.Libelle = "Mère";
  // The kinship has to exist before a link can name it, as ModifierLienParente with 99 shows
  // further down.
  s.Stand.Local<IServiceLienParente>()->CreerSurModele(p, lien);
  ASSERT_NE(lien, 0u);

  // The Ident is left at 0 on purpose: the row's number comes from the first argument of Modifier,
  // and the stored Ident has to survive the replacement.
  TypeRelationEleveResponsable x{0, s.E1, r2, 2, lien};
  s.Liens->Modifier(l1, x);
  EXPECT_EQ(s.Relations.Lire(l1).Ident, ident);
  EXPECT_EQ(s.Relations.Lire(l1).NumeroResponsable, r2);
  EXPECT_EQ(s.Relations.Lire(l1).NumeroLienParente, lien);
  // The student and the guardian exist, so rank 3 is the only thing to refuse.
  TypeRelationEleveResponsable mauvais{0, s.E1, r1, 3, 0};
  EXPECT_EQ(ClasseLevee([&] { s.Liens->Modifier(l1, mauvais); }), QStringLiteral("TResultatBaseContexteIncorrect"));
  // The record x is valid in itself; it is the link 99 that does not exist.
  EXPECT_THROW(s.Liens->Modifier(99, x), EExceptionArticleInexistant);
  EXPECT_EQ(s.Relations.Lire(l1).NumeroResponsable, r2);

  EXPECT_THROW(s.Liens->ModifierLienParente(l2, 99), EExceptionArticleInexistant);
  // A null result means that no element failed; a result object comes back only when there is
  // something to report.
  EXPECT_EQ(s.Liens->ModifierLienParenteTableau(std::vector<uint32_t>{l2, l3}, lien, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.Relations.Lire(l3).NumeroLienParente, lien);
  s.Liens->ModifierLienParente(l3, 0);
  EXPECT_EQ(s.Relations.Lire(l3).NumeroLienParente, 0u);

  // Deleting number 0 is an error and not a silent success.
  EXPECT_THROW(s.Liens->Supprimer(0), EExceptionArticleInexistant);
  s.Liens->Supprimer(l1);
  EXPECT_FALSE(s.Relations.ArticleExiste(l1));
  Ptr<IResultat> r;
  // The absent number stands between two good ones, so l3 is deleted only if the loop goes on
  // after the failure. With OOT_ContinuerSiErreur the failure is returned in the result, which r
  // carries out of the call.
  s.Stand.AppelDistant([&] { r = s.Liens->SupprimerTableau(std::vector<uint32_t>{l2, 99, l3}, O::OOT_ContinuerSiErreur); });
  ASSERT_TRUE(r);
  EXPECT_EQ(Supports<IResultatOperationTableau>(r.get())->NumerosEnErreur(), (TCardinalDynArray{99}));
  // The deletions of l2 and l3 were kept although 99 failed: going on after an error does not undo
  // the rest of the call.
  EXPECT_EQ(s.Relations.NombreArticles(), 0);
  EXPECT_TRUE(s.B.XiEleve()->ArticleExiste(s.E1));
  EXPECT_TRUE(s.Responsables.ArticleExiste(r1));
}

// The setters check what they point at (0 clears it); the SMS switch needs
// a mobile number and answers its refusal without writing.
TEST(ServiceResponsable, SettersEtSMS) {
  StandResponsables s;
  const uint32_t r = s.Creer("Martin");
  // Number 99 exists in none of these tables. The last call has no reference to check, so there it
  // is the guardian himself who is missing.
  const std::function<void()> refuses[] = {
      [&] { s.Service->ModifierVille(r, 99); },     [&] { s.Service->ModifierPays(r, 99); },
      [&] { s.Service->ModifierProvince(r, 99); },  [&] { s.Service->ModifierCivilite(r, 99); },
      [&] { s.Service->ModifierSituation(r, 99); }, [&] { s.Service->ModifierProfession(r, 99); },
      [&] { s.Service->ModifierTelephonePortableIndicatif(99, "+33"); },
  };
  for (const auto& appel : refuses) EXPECT_THROW(appel(), EExceptionArticleInexistant);
  uint32_t situation = 0;
  TypeSituation sit;
  sit.Libelle = "Marié";
  s.Stand.Local<IServiceSituation>()->CreerSurModele(sit, situation);
  // The accepted counterpart of the refusals above: the same setter with a situation that exists.
  s.Service->ModifierSituation(r, situation);
  EXPECT_EQ(s.Responsables.Lire(r).NumeroSituation, situation);
  EXPECT_EQ(s.Service->ModifierSituationTableau(std::vector<uint32_t>{r}, 0, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.Responsables.Lire(r).NumeroSituation, 0u);

  // The refusal is a returned object and nothing is raised, so a caller that ignores the result
  // would believe the SMS switched on.
  const Ptr<IResultat> refus = s.Service->ModifierAutorisationSMS(r, true);
  ASSERT_TRUE(refus);
  // Goes from the result's interface to the object that implements it, which is where the class
  // name can be read.
  EXPECT_EQ(dynamic_cast<TObject*>(refus.get())->ClassName(),
            QStringLiteral("TResultatBaseSMSimpossibleResponsableSansNoTelephone"));
  EXPECT_FALSE(bool(s.Responsables.Lire(r).SMSAutorise));
  // Adds the mobile number to a copy of the stored row, because Modifier writes back every field
  // it is given.
  TypeResponsable x = s.Responsables.Lire(r);
  x.TelephonePortable.Numero = "0600000000";
  s.Service->Modifier(r, x);
  EXPECT_EQ(s.Service->ModifierAutorisationSMS(r, true), nullptr);
  EXPECT_TRUE(bool(s.Responsables.Lire(r).SMSAutorise));
  // The bulk form carries each guardian's refusal.
  const uint32_t sans = s.Creer("Durand");
  // r is already switched on, so there is nothing to write for him and he is not an error. For the
  // other one, the refusal that the single operation returns is counted as a failed element, just
  // as an exception would be.
  const Ptr<IResultat> bulk =
      s.Service->ModifierAutorisationSMSTableau(std::vector<uint32_t>{r, sans}, true, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(bulk);
  EXPECT_EQ(Supports<IResultatOperationTableau>(bulk.get())->NumerosEnErreur(), (TCardinalDynArray{sans}));
}

// Passwords: at least the setting (8 when it is 0), a generated one within
// [max(setting, 8), 54] or refused before any guardian; logins: spaces
// removed, another guardian's refused; CAS: another's refused, a second
// refused, his own again accepted, cleared in bulk.
TEST(ServiceResponsable, MotsDePasseLoginsEtCAS) {
  StandResponsables s;
  const uint32_t a = s.Creer("Martin"), b = s.Creer("Durand");
  const QString avant = s.MotDePasseClair(a);
  // Seven characters, one below the floor of 8 that applies while no length is set.
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierMotDePasse(a, MotDePasse("abcdefg"), false); }),
            QStringLiteral("TResultatBaseModificationElementImpossible"));
  EXPECT_EQ(s.MotDePasseClair(a), avant);
  // Exactly 8 characters, the shortest accepted. Asking for the password to be masked does not
  // change what is stored, as the next line reads.
  s.Service->ModifierMotDePasse(a, MotDePasse("abcdefgh"), true);
  EXPECT_EQ(s.MotDePasseClair(a), QStringLiteral("abcdefgh"));
  // One below and one above the range [8, 54], then 0 and a negative number: the parameter is
  // signed, so -1 has to be refused and not turned into a huge length.
  for (int32_t longueur : {7, 55, 0, -1})
    EXPECT_EQ(ClasseLevee([&] {
                // Raised even though the option says to go on after errors: the length is wrong
                // for the whole call, so it is checked before the loop and never becomes an
                // element's error.
                s.Service->GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{a, b}, longueur,
                                                                   O::OOT_ContinuerSiErreur);
              }),
              QStringLiteral("TResultatBaseContexteIncorrect"));
  EXPECT_EQ(s.MotDePasseClair(a), QStringLiteral("abcdefgh"));
  EXPECT_EQ(s.Service->GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{a, b}, 20, O::OOT_AnnulerSiErreur),
            nullptr);
  EXPECT_EQ(s.MotDePasseClair(a).size(), 20);
  EXPECT_EQ(s.MotDePasseClair(b).size(), 20);

  // The space inside the name goes as well as those around it: " ma rtin " becomes "martin".
  s.Service->ModifierIdentifiantConnexion(a, Login(" ma rtin "));
  EXPECT_EQ(s.LoginClair(a), QStringLiteral("martin"));
  // Logins are compared without regard to case, so "MARTIN" meets the "martin" of the other
  // guardian.
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantConnexion(b, Login("MARTIN")); }),
            QStringLiteral("TResultatBaseLoginDejaUtilise"));
  // Nothing is left once the spaces are removed, so this is refused as an empty login.
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantConnexion(b, Login("  ")); }),
            QStringLiteral("TResultatBaseModificationImpossible"));
  EXPECT_EQ(s.LoginClair(b), QStringLiteral("Durand"));

  s.Service->ModifierIdentifiantCAS(a, Login("cas.a"));
  s.Service->ModifierIdentifiantCAS(a, Login("cas.a"));  // his own again: nothing
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(b, Login("cas.a")); }),
            QStringLiteral("TResultatBaseIdentifiantDejaAffecte"));
  // "cas.z" belongs to nobody: the refusal comes only from the identifier the guardian already
  // has.
  EXPECT_EQ(ClasseLevee([&] { s.Service->ModifierIdentifiantCAS(a, Login("cas.z")); }),
            QStringLiteral("TResultatBaseIdentifiantCASDejaAffecte"));
  EXPECT_EQ(s.B.Requetes().Responsable->ChercherResponsableParIdentifiantCAS("cas.a"), a);
  // b has no CAS identifier, and clearing nothing is not an error.
  EXPECT_EQ(s.Service->EffacerIdentifiantCASTableau(std::vector<uint32_t>{a, b}, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.B.Requetes().Responsable->GetAuthentifiantCASDeResponsable(a), 0u);
  // Once cleared, the identifier is free again and another guardian may take it.
  s.Service->ModifierIdentifiantCAS(b, Login("cas.a"));
  EXPECT_EQ(s.B.Requetes().Responsable->ChercherResponsableParIdentifiantCAS("cas.a"), b);
}

// Deletion: the guardian's links and logins go, the letters and SMS sent to
// him forget him (their names and texts kept), his students and the other
// guardian stay; any failure (a step, a missing service) leaves all of it as
// it was.
TEST(ServiceResponsable, SuppressionEnCascade) {
  struct Cas {
    // The hook that refuses its change, "" for none. The last case has no failing hook but lacks
    // the SMS service, so it fails for another reason.
    const char* Panne;
    bool SansSMS;
  } cas[] = {{"", false}, {"lettres", false}, {"sms", false}, {"", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Panne);
    StandResponsables s;
    const uint32_t r = s.Creer("Martin"), autre = s.Creer("Durand");
    // Gives the guardian a second login row beside the one made at his creation, so the deletion
    // has two to remove.
    s.Service->ModifierIdentifiantCAS(r, Login("cas.m"));
    s.Lier(s.E1, r, 1);
    s.Lier(s.E2, r, 2);
    // The link of the other guardian to the same student, which has to outlive the deletion: the
    // cascade follows the guardian, not the student.
    const uint32_t garde = s.Lier(s.E2, autre, 1);
    // A number alone does not say who is meant: guardians and students come from different tables
    // and may bear the same one, so each row below states the kind with the number.
    const int32_t parent = int32_t(TypeGenreIndividu::GI_Parent), eleve = int32_t(TypeGenreIndividu::GI_Etudiant);
    // The guardian is the recipient and the student the subject, so the test can tell that only
    // the recipient's side is cleared.
    const uint32_t lettre = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiLettreEnvoyee(), [&](TypeLettreEnvoyee& l) {
      l._GenreDestinataire = parent, l.NumeroDestinataire = r, l.NomDestinataire = QStringLiteral("Martin");
      l._GenreCible = eleve, l.NumeroCible = s.E1;
    });
    const uint32_t sms = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiSMSEnvoye(), [&](TypeSMSEnvoye& m) {
      m.VMSMID = QStringLiteral("sms-1"), m.Texte = QStringLiteral("Rappel");
      m._GenreDestinataire = parent, m.NumeroDestinataire = r;
      m._GenreCible = eleve, m.NumeroCible = s.E1;
    });
    // Set once the rows are prepared, so the failure strikes the deletion and not the preparation.
    s.Cascade.Panne = QString::fromLatin1(c.Panne);
    // Takes the SMS service out of the proxy list. The deletion has to refuse as a whole, since
    // skipping that step would leave an SMS pointing at a guardian who is gone.
    if (c.SansSMS) s.Stand.Proxies->SetProxy(IServiceSMSEnvoye::IID, nullptr);
    const bool reussit = !*c.Panne && !c.SansSMS;
    const QString leve = ClasseLevee([&] { s.Stand.AppelDistant([&] { s.Service->Supprimer(r); }); });
    EXPECT_EQ(leve.isEmpty(), reussit) << leve.toStdString();
    EXPECT_EQ(s.Responsables.ArticleExiste(r), !reussit);
    // On failure both links are still there, one for each student.
    EXPECT_EQ(s.Relations.IdentsParResponsable(r).size(), reussit ? 0u : 2u);
    // On failure there are still two rows, the password's login and the CAS identifier.
    EXPECT_EQ(s.Logins.IdentsParIndividuEtGenreConnexion(r, TypeGenreConnexion::GConnex_Responsable).size(),
              reussit ? 0u : 2u);
    EXPECT_TRUE(s.B.XiEleve()->ArticleExiste(s.E1));
    EXPECT_TRUE(s.Relations.ArticleExiste(garde));
    EXPECT_NE(s.LoginDe(autre), 0u);
    const TypeLettreEnvoyee l = s.B.XiLettreEnvoyee()->Lire(lettre);
    const TypeSMSEnvoye m = s.B.XiSMSEnvoye()->Lire(sms);
    // The "sms" case is the telling one: the letters are handled first, so this number had already
    // been cleared when the SMS step failed, and finding r again shows that the rollback restored
    // it.
    EXPECT_EQ(l.NumeroDestinataire, reussit ? 0u : r);
    EXPECT_EQ(m.NumeroDestinataire, reussit ? 0u : r);
    EXPECT_EQ(l.NumeroCible, s.E1);
    EXPECT_EQ(m.NumeroCible, s.E1);
    EXPECT_EQ(l.NomDestinataire, "Martin");
    EXPECT_EQ(m.Texte, "Rappel");
    // Checked on success only, where the order is fixed: the letter, then the SMS, one change
    // each.
    if (reussit)
      EXPECT_EQ(s.Cascade.Appels, (QStringList{QStringLiteral("lettres~%1").arg(lettre), QStringLiteral("sms~%1").arg(sms)}));
  }
}

// Through a client's proxy: the whole row crosses with its references as
// idents and the new numbers come back as the caller's.
TEST(ServiceResponsable, ParLeProxyDUnClient) {
  StandResponsables s;
  uint32_t profession = 0;
  TypeProfession p;
  p.Libelle = "Pilote";
  // Created on the server's side, so the client's call below has an existing number to refer to.
  s.Stand.Local<IServiceProfession>()->CreerSurModele(p, profession);
  TypeResponsable r;
  r.Nom = "Martin";
  r.NumeroProfession = profession;
  uint32_t n = 0;
  // Here the record and the number travel through the proxy both ways: n is filled in by the
  // answer and has to be the number of the server's row.
  s.Stand.Distant<IServiceResponsable>()->CreerSurModele(r, n);
  ASSERT_TRUE(s.Responsables.ArticleExiste(n));
  EXPECT_EQ(s.Responsables.Lire(n).NumeroProfession, profession);
  // Rank 2 for a student who has no guardian of rank 1: the ranks need not be filled in order.
  TypeRelationEleveResponsable l{0, s.E2, n, 2, 0};
  uint32_t lien = 0;
  s.Stand.Distant<IServiceRelationEleveResponsable>()->CreerSurModele(l, lien);
  ASSERT_TRUE(s.Relations.ArticleExiste(lien));
  EXPECT_EQ(s.Relations.Lire(lien).NumeroEleve, s.E2);
  EXPECT_EQ(s.Relations.Lire(lien).NumeroResponsable, n);
  // Only the guardian is named; the link made just above goes with him, which the count of 0
  // confirms.
  s.Stand.Distant<IServiceResponsable>()->SupprimerTableau(std::vector<uint32_t>{n}, O::OOT_AnnulerSiErreur);
  EXPECT_FALSE(s.Responsables.ArticleExiste(n));
  EXPECT_EQ(s.Relations.NombreArticles(), 0);
}

// The declared bindings: every number and row parameter and its table.
TEST(ServiceResponsable, LesLiaisonsDeclarees) {
  const auto compter = [](std::span<const TypeLiaisonParametre> ALiaisons, TypeTableLiaison ATable) {
    int n = 0;
    // The comparison counts as 1 when the table matches and as 0 otherwise.
    for (const TypeLiaisonParametre& l : ALiaisons) n += l.Table == ATable;
    return n;
  };
  const auto responsables = TServiceResponsable::LiaisonsDeclarees();
  // The parameters that designate a guardian: 2 each for CreerSurModele and Modifier (the row and
  // the number), 2 for each of the ten operations with a single and a bulk form, and 1 for each of
  // the six remaining login and password methods, so 4 + 20 + 6 = 30. A new method changes this
  // number.
  EXPECT_EQ(compter(responsables, TypeTableLiaison::Service), 30);
  for (TypeTableLiaison t : {TypeTableLiaison::Lieu, TypeTableLiaison::Pays, TypeTableLiaison::Situation,
                             TypeTableLiaison::Profession, TypeTableLiaison::Civilite, TypeTableLiaison::Province})
    EXPECT_EQ(compter(responsables, t), 2);
  const auto liens = TServiceRelationEleveResponsable::LiaisonsDeclarees();
  // Two each for CreerSurModele and Modifier, then one for each single and bulk form of
  // ModifierLienParente and Supprimer: 4 + 4 = 8.
  EXPECT_EQ(compter(liens, TypeTableLiaison::Service), 8);
  EXPECT_EQ(compter(liens, TypeTableLiaison::LienParente), 2);
}

}  // namespace services_responsable_test
}  // namespace ks
