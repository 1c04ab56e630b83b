// The logins' writer: reached by local code only, the right of the person's
// kind before the password policy and the login's uniqueness, uniqueness per
// kind of connection and kind of identifier, what each modification keeps,
// and the generated passwords (a scripted source, then the system's).
#include "services/people/ServiceAuthentifiant.h"

#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/text/ChainesAleatoires.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_authentifiant_test {
using test::TStandServicesKS;
using test::ResultatLeve;
using C = TypeGenreConnexion;
using A = TypeGenreAuthentifiant;

// The service and the table take logins in their encrypted type only, so the tests wrap their
// clear texts here.
TypeLoginChiffre LoginDe(const QString& AClair) {
  TypeLoginChiffre l;
  l.SetValeurEnClair(AClair);
  return l;
}
TypeMotDePasseChiffre MotDePasseDe(const QString& AClair) {
  TypeMotDePasseChiffre m;
  m.SetValeurEnClair(AClair);
  return m;
}

// A person of each kind of connection (P[kind], a second student Eleve2);
// the logins' table journalled ("aut"); Eleve holds "dupont" (the student),
// Prof holds "martin" (the teacher), both with "secret123" and a digest.
struct StandLogins {
  // Declared first because Table and Service are initialised from it, in order of declaration.
  // Destruction runs the other way, so the service pointer is released before the stand.
  TStandServicesKS Stand;
  TXiAuthentifiant& Table = *Stand.Base->XiAuthentifiant();
  Ptr<IServiceAuthentifiant> Service = Stand.Local<IServiceAuthentifiant>();
  // Indexed by the numeric value of the kind of connection, which therefore has to run from 0 to
  // 5.
  uint32_t P[6] = {};
  uint32_t Eleve2 = 0;
  uint32_t Eleve = 0, Prof = 0;
  StandLogins() {
    for (int32_t k = 0; k < 6; ++k) P[k] = Personne(C(k), QStringLiteral("P%1").arg(k));
    Eleve2 = Personne(C::GConnex_Eleve, QStringLiteral("E2"));
    Eleve = Stocker(P[int(C::GConnex_Eleve)], C::GConnex_Eleve, "dupont");
    Prof = Stocker(P[int(C::GConnex_Professeur)], C::GConnex_Professeur, "martin");
    // Journalling starts once the two logins are stored, so the journal is empty when a test
    // begins and an entry in it comes from the operations under test.
    Stand.Journaliser(&Table, QStringLiteral("aut"));
  }
  uint32_t De(C AConnexion) const { return P[int(AConnexion)]; }
  // Creates a person directly in the table that fits the kind and returns its number. Teachers and
  // rooms share the resources' table and differ by TypeGenreRessource. A value that matches no
  // kind gives 0.
  uint32_t Personne(C AConnexion, const QString& ANom) {
    TBaseXiKS* b = Stand.Base.Base.get();
    // Generic because the row types differ from table to table; the lambda relies only on each
    // having a Nom.
    const auto nomme = [&](auto* ATable) {
      return test::TBaseKSTest::CreerDepuisDefauts(ATable, [&](auto& r) { r.Nom = ANom; });
    };
    switch (AConnexion) {
      case C::GConnex_Eleve: return nomme(b->XiEleve());
      case C::GConnex_Personnel: return nomme(b->XiPersonnel());
      case C::GConnex_PanneauLumineux: return nomme(b->XiPanneauLumineux());
      case C::GConnex_Responsable: return nomme(b->XiResponsable());
      case C::GConnex_Professeur:
      case C::GConnex_Salle: {
        TypeRessource r;
        b->XiRessource()->InitialiserArticle(
            r, AConnexion == C::GConnex_Salle ? TypeGenreRessource::Salle : TypeGenreRessource::Professeur);
        r.Nom = ANom;
        return b->XiRessource()->CreerArticle(r);
      }
    }
    return 0;
  }
  // Writes through the table and not the service, so neither rights nor policy intervene.
  // GenreAuthentifiant keeps the table's default, which has to be GAut_Net for the short password
  // cases to be refused.
  uint32_t Stocker(uint32_t AIndividu, C AConnexion, const char* ALogin) {
    TypeAuthentifiant a;
    Table.InitialiserNouvelArticle(a);
    a.NumeroIndividu = AIndividu;
    a.GenreConnexion = AConnexion;
    a.Login = LoginDe(QString::fromLatin1(ALogin));
    a.MotDePasse = MotDePasseDe(QStringLiteral("secret123"));
    // A digest that is not empty, with an explicit origin and date below, lets a test tell a
    // cleared field from a kept one.
    a.MD5MotDePasse.Valeur.fill(0xAB);
    a.GenreModifMDP = TypeModificationMotDePasse::TMMDP_Utilisateur;
    a.DateModifMDP = 45000.5;
    return Table.CreerArticle(a);
  }
  // The user number is not 0, so the service does not take the call for the server's own work:
  // both the rights and the password policy apply.
  void Connecter(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  // Gives access to the methods that the interface lacks, such as SetTirage and LongueurMinimale.
  // The cast must be dynamic: IServiceAuthentifiant is a virtual base, from which static_cast
  // cannot go down.
  TServiceAuthentifiant& Concret() { return *dynamic_cast<TServiceAuthentifiant*>(Service.get()); }
};

TEST(ServiceAuthentifiant, SeulLeCodeLocalLAtteint) {
  StandLogins s;
  ASSERT_TRUE(s.Service);
  const Ptr<IProxyServiceInvocable> proxy = s.Stand.Proxies->GetProxy(IServiceAuthentifiant::IID);
  // The proxy is found by its identifier on the server side, yet it is offered to no kind of
  // client; the loop below checks the same thing through the list that a client would get.
  EXPECT_EQ(proxy->TypesDeClient(), TypeDeClientAucunClient);
  for (const Ptr<IProxyServiceInvocable>& p : s.Stand.Proxies->TableauProxies(TypeDeClientPlanning))
    EXPECT_NE(p->GetGuidService(), IServiceAuthentifiant::IID);
  // A call that arrives as bytes is refused before anything is read.
  TByteDynArray reponse;
  EXPECT_THROW(proxy->Invoquer(3, nullptr, TByteDynArray(), reponse), Exception);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

// Each kind of connection needs its own right: granted, the login is made;
// refused (the rights of every other kind held), nothing is written. Staff
// logins need an administrator of the data server.
TEST(ServiceAuthentifiant, LeDroitDuGenreDeLaPersonne) {
  struct Cas {
    C Connexion;
    Droit DroitDuGenre;  // none for staff
  };
  const Droit tous[] = {Droit::ModifierEleve, Droit::ModifierProf, Droit::ModifierSalle, Droit::GererPanneauLumineux,
                        Droit::ModifierParent};
  // Staff have no right of their own, so their entry carries one that is absent from tous. The
  // loop below then grants them all five, and the creation must still be refused.
  const Cas cas[] = {{C::GConnex_Eleve, Droit::ModifierEleve},
                     {C::GConnex_Professeur, Droit::ModifierProf},
                     {C::GConnex_Salle, Droit::ModifierSalle},
                     {C::GConnex_PanneauLumineux, Droit::GererPanneauLumineux},
                     {C::GConnex_Responsable, Droit::ModifierParent},
                     {C::GConnex_Personnel, Droit::CopierBase}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Connexion));
    StandLogins s;
    // A new person is needed because the fixture's student and teacher already have a login of
    // these kinds, and the table would refuse a second one.
    const uint32_t personne = s.Personne(c.Connexion, QStringLiteral("Nouveau"));
    s.Connecter({});
    for (const Droit d : tous)
      if (d != c.DroitDuGenre) s.Stand.Base.Gestion->Accorder(d);
    // A value other than 0, so that the check after the refusal proves that Creer resets its
    // output.
    uint32_t cree = 7;
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(ResultatLeve([&] {
                                                       s.Service->Creer(personne, c.Connexion, A::GAut_Net,
                                                                        LoginDe("neuf"), MotDePasseDe("motdepasse"), cree);
                                                     }).get()));
    EXPECT_EQ(cree, 0u);
    EXPECT_TRUE(s.Stand.Journal.isEmpty());
    if (c.Connexion == C::GConnex_Personnel) {
      // Changes to another user, who has the administration profile and is also listed among the
      // server's administrators.
      s.Stand.Base.Gestion->ConnecterAvecProfil(8, GA_Admin);
      s.Stand.Base.Gestion->Utilisateurs->Administrateurs = {8};
    } else {
      s.Stand.Base.Gestion->Accorder(c.DroitDuGenre);
    }
    s.Service->Creer(personne, c.Connexion, A::GAut_Net, LoginDe("neuf"), MotDePasseDe("motdepasse"), cree);
    EXPECT_NE(cree, 0u);
    // Exactly one entry: the creation that was granted. The refused attempt before it has left no
    // trace.
    EXPECT_EQ(s.Stand.Journal, QStringList{QStringLiteral("aut+%1").arg(cree)});
  }
}

// Every operation in the order of its checks: the row (for the kind), the
// right, then the password policy, then the login's uniqueness. A refusal
// leaves the table as it was.
TEST(ServiceAuthentifiant, DroitPuisPolitiquePuisUnicite) {
  // The first three are refusals that carry a result; Creation and Inexistant can come as the
  // table's own exceptions; Accepte must have written something.
  enum class Issue { Droits, Contexte, LoginPris, Creation, Inexistant, Accepte };
  using S = StandLogins;
  struct Cas {
    const char* Operation;
    bool AvecDroit;  // "Modifier des étudiants" (else every other right of a modification profile)
    std::function<void(S&)> Appel;
    Issue Attendu;
  };
  // Eleve2 has no login yet, so the table's refusal of a second row of the same kinds cannot hide
  // the check that a case aims at.
  const auto creer = [](S& s, const char* ALogin, const char* AMotDePasse, A AGenre = A::GAut_Net) {
    uint32_t n;
    s.Service->Creer(s.Eleve2, C::GConnex_Eleve, AGenre, LoginDe(ALogin), MotDePasseDe(AMotDePasse), n);
  };
  // The order of the checks is shown by calls with several faults, removed one at a time. "DUPONT"
  // with "court" (5 characters) fails on the right; once the right is granted it fails on the
  // password; with "12345678" it fails on the login, which the student's "dupont" already holds.
  const Cas cas[] = {
      {"Creer, short password, login taken, no right", false, [&](S& s) { creer(s, "DUPONT", "court"); },
       Issue::Droits},
      {"Creer, short password, login taken", true, [&](S& s) { creer(s, "DUPONT", "court"); }, Issue::Contexte},
      {"Creer, 7 characters", true, [&](S& s) { creer(s, "durand", "1234567"); }, Issue::Contexte},
      {"Creer, login taken without regard to case", true, [&](S& s) { creer(s, "DUPONT", "12345678"); },
       Issue::LoginPris},
      {"Creer, 8 characters", true, [&](S& s) { creer(s, "durand", "12345678"); }, Issue::Accepte},
      {"Creer a CAS identifier without password", true, [&](S& s) { creer(s, "dupont", "", A::GAut_CAS); },
       Issue::Accepte},
      {"Creer a second login of the same kinds for a person", true,
       [](S& s) {
         uint32_t n;
         // This student already holds "dupont". The login "autre" is free and the password has 8
         // characters, so the service's checks pass and the refusal comes from the table.
         s.Service->Creer(s.De(C::GConnex_Eleve), C::GConnex_Eleve, A::GAut_Net, LoginDe("autre"), MotDePasseDe("12345678"), n);
       },
       Issue::Creation},
      {"Modifier, no right", false,
       [](S& s) {
         // The password "1" breaks the policy as well, but the missing right has to be reported
         // first.
         s.Service->Modifier(s.Eleve, s.Eleve2, C::GConnex_Eleve, A::GAut_Net, LoginDe("x"), MotDePasseDe("1"), true);
       },
       Issue::Droits},
      {"Modifier into a teacher's login without the teachers' right", true,
       [](S& s) {
         // The stored kind is a student's, whose right is held, so the refusal can only come from
         // the second question, about the new kind.
         s.Service->Modifier(s.Eleve, s.Eleve2, C::GConnex_Professeur, A::GAut_Net, LoginDe("neuf"),
                             MotDePasseDe("12345678"), false);
       },
       Issue::Droits},
      {"Modifier, short password", true,
       [](S& s) {
         s.Service->Modifier(s.Eleve, s.Eleve2, C::GConnex_Eleve, A::GAut_Net, LoginDe("neuf"), MotDePasseDe("1"), false);
       },
       Issue::Contexte},
      {"Modifier, a missing login", true,
       [](S& s) {
         // The fixture stores two logins; 999 stands for a number that no row has. The row is read
         // before the other checks, so the valid login and password do not matter.
         s.Service->Modifier(999, s.Eleve2, C::GConnex_Eleve, A::GAut_Net, LoginDe("neuf"), MotDePasseDe("12345678"), false);
       },
       Issue::Inexistant},
      {"ModifierLogin, no right", false, [](S& s) { s.Service->ModifierLogin(s.Eleve, LoginDe("neuf")); },
       Issue::Droits},
      {"ModifierLogin of a teacher with the students' right", true,
       [](S& s) { s.Service->ModifierLogin(s.Prof, LoginDe("neuf")); }, Issue::Droits},
      {"ModifierLogin, its own login in capitals", true,
       [](S& s) { s.Service->ModifierLogin(s.Eleve, LoginDe("DuPont")); }, Issue::Accepte},
      {"ModifierLogin, a missing login", true, [](S& s) { s.Service->ModifierLogin(999, LoginDe("neuf")); },
       Issue::Inexistant},
      {"ModifierMotDePasse, no right", false,
       [](S& s) { s.Service->ModifierMotDePasse(s.Eleve, MotDePasseDe("12345678"), false); }, Issue::Droits},
      {"ModifierMotDePasse, short", true,
       [](S& s) { s.Service->ModifierMotDePasse(s.Eleve, MotDePasseDe("abc"), false); }, Issue::Contexte},
      {"ModifierMasquerMotDePasse, no right", false,
       [](S& s) { s.Service->ModifierMasquerMotDePasse(s.Eleve, true); }, Issue::Droits},
      {"ModifierDateModifMDP, no right", false, [](S& s) { s.Service->ModifierDateModifMDP(s.Eleve, 1.0); },
       Issue::Droits},
      {"ModifierDateModifMDP", true, [](S& s) { s.Service->ModifierDateModifMDP(s.Eleve, 1.0); }, Issue::Accepte},
      {"FaireSurChangement of a missing login", true, [](S& s) { s.Service->FaireSurChangement(s.Eleve, 999); },
       Issue::Inexistant},
      {"Supprimer, no right", false, [](S& s) { s.Service->Supprimer(s.Eleve); }, Issue::Droits},
      {"Supprimer a teacher's login with the students' right", true, [](S& s) { s.Service->Supprimer(s.Prof); },
       Issue::Droits},
      {"Supprimer a missing login", true, [](S& s) { s.Service->Supprimer(999); }, Issue::Inexistant},
      {"Supprimer", true, [](S& s) { s.Service->Supprimer(s.Eleve); }, Issue::Accepte},
  };
  // CreerEleve and SupprimerEleve are granted on purpose: creating or deleting a student's login
  // still needs ModifierEleve. ModifierProf is left out, so that the cases on a teacher's login
  // are refused even with the students' right.
  const Droit autres[] = {Droit::ModifierSalle, Droit::ModifierParent, Droit::GererPanneauLumineux,
                          Droit::CreerEleve, Droit::SupprimerEleve};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Operation);
    // A new stand for each case, since an accepted one changes or deletes the logins that the next
    // case relies on.
    StandLogins s;
    s.Connecter({});
    for (const Droit d : autres) s.Stand.Base.Gestion->Accorder(d);
    if (c.AvecDroit) s.Stand.Base.Gestion->Accorder(Droit::ModifierEleve);
    bool inexistant = false, creation = false;
    // The inner handlers turn the table's two exceptions into flags. A refusal that carries a
    // result goes through them to ResultatLeve and ends in refus, which stays null when nothing
    // was raised.
    Ptr<IResultat> refus = ResultatLeve([&] {
      try {
        s.Stand.AppelDistant([&] { c.Appel(s); });
      } catch (const EExceptionArticleInexistant&) {
        inexistant = true;
      } catch (const EExceptionCreationImpossible&) {
        creation = true;
      }
    });
    switch (c.Attendu) {
      case Issue::Droits: EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get())); break;
      case Issue::Contexte: EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(refus.get())); break;
      case Issue::LoginPris: EXPECT_TRUE(dynamic_cast<TResultatBaseLoginDejaUtilise*>(refus.get())); break;
      // The table's refusal may arrive as an exception or as a result; either one is accepted.
      case Issue::Creation: EXPECT_TRUE(creation || dynamic_cast<TResultatBaseCreationImpossible*>(refus.get())); break;
      case Issue::Inexistant: EXPECT_TRUE(inexistant); break;
      case Issue::Accepte:
        EXPECT_FALSE(refus);
        EXPECT_FALSE(inexistant || creation);
        EXPECT_FALSE(s.Stand.Journal.isEmpty());
        // Goes on to the next case and skips the check below the switch, which requires an empty
        // journal and holds for refusals only.
        continue;
    }
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// A login is unique per kind of connection and kind of identifier: the
// teacher's login may be a student's or a CAS identifier, not another
// teacher's; the refused change leaves the row as it was.
TEST(ServiceAuthentifiant, UniciteParGenreDeConnexion) {
  StandLogins s;
  uint32_t eleve = 0, cas = 0, autre = 0;
  const uint32_t prof2 = s.Personne(C::GConnex_Professeur, QStringLiteral("Bernard"));
  // The teacher's "martin" equals "Martin" when case is ignored, but it belongs to another kind of
  // connection, so it does not count as taken.
  s.Service->Creer(s.Eleve2, C::GConnex_Eleve, A::GAut_Net, LoginDe("Martin"), MotDePasseDe("12345678"), eleve);
  // The empty password passes because the identifier is of the CAS kind, which the policy does not
  // cover. The person is the teacher who already holds "martin" with a password: the two rows
  // differ by kind of identifier.
  s.Service->Creer(s.De(C::GConnex_Professeur), C::GConnex_Professeur, A::GAut_CAS, LoginDe("martin"), {}, cas);
  EXPECT_NE(eleve, 0u);
  EXPECT_NE(cas, 0u);
  s.Service->Creer(prof2, C::GConnex_Professeur, A::GAut_Net, LoginDe("bernard"), MotDePasseDe("12345678"), autre);
  // Forgets the three creations, so that the empty journal checked below speaks only of the two
  // refused changes.
  s.Stand.Journal.clear();
  EXPECT_TRUE(dynamic_cast<TResultatBaseLoginDejaUtilise*>(
      ResultatLeve([&] { s.Service->ModifierLogin(autre, LoginDe("MARTIN")); }).get()));
  // Modifier runs the same uniqueness check as ModifierLogin; the password is long enough, so only
  // the login can be the cause.
  EXPECT_TRUE(dynamic_cast<TResultatBaseLoginDejaUtilise*>(ResultatLeve([&] {
                                                              s.Service->Modifier(autre, prof2, C::GConnex_Professeur,
                                                                                  A::GAut_Net, LoginDe("martin"),
                                                                                  MotDePasseDe("12345678"), true);
                                                            }).get()));
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  EXPECT_EQ(s.Table.Lire(autre).Login.GetValeurEnClair(), QStringLiteral("bernard"));
  // Moving a login to another kind of connection frees its text in the first.
  s.Service->Modifier(s.Prof, s.De(C::GConnex_Salle), C::GConnex_Salle, A::GAut_Net, LoginDe("martin"), MotDePasseDe("12345678"), false);
  // The row Prof now counts as a room's login, and the remaining teacher's "martin" is a CAS
  // identifier. No other row holds the text under both kinds, so the change refused above now
  // passes.
  s.Service->ModifierLogin(autre, LoginDe("martin"));
  EXPECT_EQ(s.Table.Lire(autre).Login.GetValeurEnClair(), QStringLiteral("martin"));
}

// The password policy follows the web publication's length (8 when it is
// not set); the server's own work (an older base being read) keeps the
// passwords it is given.
TEST(ServiceAuthentifiant, PolitiqueDesMotsDePasse) {
  StandLogins s;
  // A connected user is required here: with user number 0 the service would skip the policy
  // altogether.
  s.Connecter({Droit::ModifierEleve});
  // The tree holds no setting yet, so the length reads as 0 and becomes 8.
  EXPECT_EQ(s.Concret().LongueurMinimale(), 8u);
  TXiPublicationSurInternet* arbre = s.Stand.Base->XiPublicationSurInternet();
  // The setting is built as a tree: a category at the root, then a cardinal variable under it
  // whose value is the text "10".
  const uint32_t espace = test::TBaseKSTest::Creer(
      arbre, TypePublicationSurInternet{.IdentPere = 0, .Nom = QStringLiteral("Espace"), .TypeVariable = TypeHttpVariable::TypeHttpCategorie});
  // The child names its parent by identifier and not by row number, hence the conversion.
  test::TBaseKSTest::Creer(arbre, TypePublicationSurInternet{.IdentPere = arbre->IdentDepuisNumero(espace),
                                                             .Nom = QStringLiteral("LongueurMotDePasse"),
                                                             .TypeVariable = TypeHttpVariable::TypeHttpCardinal,
                                                             .Valeur = QStringLiteral("10")});
  EXPECT_EQ(s.Concret().LongueurMinimale(), 10u);
  // 9 characters against a minimum of 10 are refused, and the 10 characters tried below are
  // accepted: the limit itself is allowed.
  EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(
      ResultatLeve([&] { s.Service->ModifierMotDePasse(s.Eleve, MotDePasseDe("123456789"), true); })
          .get()));
  EXPECT_EQ(s.Table.Lire(s.Eleve).MotDePasse.GetValeurEnClair(), QStringLiteral("secret123"));
  s.Service->ModifierMotDePasse(s.Eleve, MotDePasseDe("1234567890"), true);
  EXPECT_EQ(s.Table.Lire(s.Eleve).MotDePasse.GetValeurEnClair(), QStringLiteral("1234567890"));

  // With user number 0 the call counts as the server's own work, so the 3 characters of "abc" are
  // stored although the policy still asks for 10.
  s.Stand.Base.Gestion->UtilisateurConnecte = 0;
  uint32_t ancien = 0;
  s.Service->Creer(s.Eleve2, C::GConnex_Eleve, A::GAut_Net, LoginDe("ancien"), MotDePasseDe("abc"), ancien);
  EXPECT_EQ(s.Table.Lire(ancien).MotDePasse.GetValeurEnClair(), QStringLiteral("abc"));
}

// What each modification writes and keeps: Modifier replaces the person,
// kinds, login and password, clears the digest and keeps the mask and the
// password's date and origin whatever AActualiserDate says;
// ModifierMotDePasse clears the digest too; FaireSurChangement writes nothing.
TEST(ServiceAuthentifiant, CeQueChaqueModificationGarde) {
  StandLogins s;
  // The mask is set first, so that finding it set after Modifier shows that it was kept.
  s.Service->ModifierMasquerMotDePasse(s.Eleve, true);
  const TypeAuthentifiant avant = s.Table.Lire(s.Eleve);
  // Changes the person, the kind of connection, the login and the password in one call. The last
  // argument is true, yet the date compared below must not move.
  s.Service->Modifier(s.Eleve, s.De(C::GConnex_Responsable), C::GConnex_Responsable, A::GAut_Net, LoginDe("parent"), MotDePasseDe("nouveau123"),
                      true);
  const TypeAuthentifiant apres = s.Table.Lire(s.Eleve);
  EXPECT_EQ(apres.NumeroIndividu, s.De(C::GConnex_Responsable));
  EXPECT_EQ(apres.GenreConnexion, C::GConnex_Responsable);
  EXPECT_EQ(apres.Login.GetValeurEnClair(), QStringLiteral("parent"));
  EXPECT_EQ(apres.MotDePasse.GetValeurEnClair(), QStringLiteral("nouveau123"));
  // The fixture had filled the digest, so an empty one here means that Modifier cleared it.
  EXPECT_EQ(apres.MD5MotDePasse, TypeEmpreinteMD5{});
  EXPECT_TRUE(bool(apres.MasquerMDP));
  EXPECT_EQ(apres.GenreModifMDP, avant.GenreModifMDP);
  EXPECT_EQ(apres.DateModifMDP, avant.DateModifMDP);

  // Makes sure that a digest is present beforehand; without this, finding it empty after the
  // change would prove nothing.
  const TypeEmpreinteMD5 empreinte = s.Table.Lire(s.Prof).MD5MotDePasse;
  EXPECT_NE(empreinte, TypeEmpreinteMD5{});
  s.Service->ModifierMotDePasse(s.Prof, MotDePasseDe("autre1234"), true);
  const TypeAuthentifiant prof = s.Table.Lire(s.Prof);
  EXPECT_EQ(prof.MD5MotDePasse, TypeEmpreinteMD5{});
  EXPECT_TRUE(bool(prof.MasquerMDP));
  // The date is still the one given by Stocker: a new password does not touch it.
  EXPECT_EQ(prof.DateModifMDP, 45000.5);

  // The changes above were journalled, so the journal is emptied before checking that
  // FaireSurChangement adds nothing.
  s.Stand.Journal.clear();
  s.Service->FaireSurChangement(s.Eleve, s.Prof);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

// The bulk deletion asks each login's right: with the students' right, the
// student's login goes and the teacher's is a failure of the result.
TEST(ServiceAuthentifiant, SupprimerTableauSelonLeGenreDeChacun) {
  StandLogins s;
  s.Connecter({Droit::ModifierEleve});
  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    // The option lets the operation end with a result instead of stopping at the first failure;
    // the teacher's login is the one that fails.
    resultat = s.Service->SupprimerTableau(std::vector<uint32_t>{s.Eleve, s.Prof},
                                           TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(resultat);
  // One failure is enough to make the whole result an error, while the student's deletion, checked
  // next, still stands.
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_FALSE(s.Table.ArticleExiste(s.Eleve));
  EXPECT_TRUE(s.Table.ArticleExiste(s.Prof));
}

// Generated passwords: the policy's length, each character once, from the
// 54 allowed; a scripted source shows the draw without repetition, a policy
// beyond 54 or a draw out of range is refused.
TEST(ServiceAuthentifiant, MotsDePasseGeneres) {
  // Two scripted sources: this one takes the first character still available at each draw, the
  // next one the last.
  const TTirageAleatoire premier = [](int32_t) { return 0; };
  const TTirageAleatoire dernier = [](int32_t ABorne) { return ABorne - 1; };
  // Each character drawn leaves the set, so the repeated index 0 moves on from 2 to 9 instead of
  // giving "22222222".
  EXPECT_EQ(MotDePasseTire(8, premier), QStringLiteral("23456789"));
  // After the 8 digits the set continues with the small letters, hence "ab" for the ninth and
  // tenth draws.
  EXPECT_EQ(MotDePasseTire(10, premier), QStringLiteral("23456789ab"));
  // The capitals close the set, so drawing from the end walks back from Z.
  EXPECT_EQ(MotDePasseTire(8, dernier), QStringLiteral("ZYXWVUTS"));
  // 54 draws use up the whole set, so this text doubles as the list of allowed characters for the
  // check at the end of the test.
  const QString tous = MotDePasseTire(54, premier);
  EXPECT_EQ(tous.size(), 54);
  for (const QChar c : QStringLiteral("iloILO01")) EXPECT_FALSE(tous.contains(c));
  // One character more than the set holds.
  EXPECT_THROW(MotDePasseTire(55, premier), EResultat);
  EXPECT_THROW(MotDePasseTire(0, premier), EResultat);
  // Returning the bound itself is one step past the last valid index, so the very first draw is
  // refused.
  EXPECT_THROW(MotDePasseTire(8, [](int32_t ABorne) { return ABorne; }), EResultat);

  StandLogins s;
  s.Concret().SetTirage(dernier);
  // The same text as the direct call with 8 above: the service takes its length from the default
  // policy and its draws from the source it was given.
  EXPECT_EQ(s.Concret().GenererMotDePasse(), QStringLiteral("ZYXWVUTS"));
  // The system's generator: the length, distinct characters, all allowed.
  s.Concret().SetTirage(&EntierAleatoire);
  const QString genere = s.Concret().GenererMotDePasse();
  ASSERT_EQ(genere.size(), 8);
  // A set keeps each character once, so a size of 8 means that none was repeated. The draws are
  // random here, and only such properties can be checked, not the text.
  EXPECT_EQ(QSet<QChar>(genere.begin(), genere.end()).size(), 8);
  for (const QChar c : genere) EXPECT_TRUE(tous.contains(c));
}

}  // namespace service_authentifiant_test
}  // namespace ks
