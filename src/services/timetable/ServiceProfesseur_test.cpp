// The teachers' service: its bindings, the order of its checks (right,
// bound, row, kind, reference) with the base unchanged by every refusal,
// the split of the annual service and the weekly quotas, the hourly costs
// per promotion, the CAS identifier, the reception flags, the preferred
// promotions, the operations every resource shares (the resources' own,
// with the right of the row's kind), the subjects gathered from the
// timetable, calls through a client's proxy, and the correction of an
// older base's nameless titles through the real services.
#include "services/timetable/ServiceProfesseur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/stockage/ListePatcheursNetBaseKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_Responsable_Refus.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_professeur_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;
using test::ResultatLeve;

// Turns clear text into the TypeLoginChiffre that ModifierIdentifiantCAS takes. The value is
// filled in place by SetValeurEnClair, hence the local variable; the tests pass the text as a user
// would type it, blanks and capitals included.
TypeLoginChiffre LoginProfesseur(const QString& AClair) {
  TypeLoginChiffre l;
  l.SetValeurEnClair(AClair);
  return l;
}

// A status S (quota 1000: T1 600, T3 100, T2 flat 50, weekly 700 on weeks
// 5 to 8, at most 30 T1 a week), a teacher P of that status (code DUR,
// Anne Durand) and a room; the T3 minimum 150, the grid's 6 days.
struct StandProfesseurs {
  // The member order matters. These initialisers run in declaration order and call the struct's
  // own functions: CreerStatut reads B, CreerProfesseur reads Ressources and S. Moving S, P or
  // Salle above the references they go through, or P above S, would use members that are not yet
  // initialised.
  TStandServicesKS Stand;
  TBaseXiKS& B = *Stand.Base;
  TXiRessource& Ressources = *B.XiRessource();
  Ptr<IServiceProfesseur> Service = Stand.Local<IServiceProfesseur>();
  // What the quota leaves after T1, T3 and the flat part is the T2 share: 1000 - 600 - 100 - 50 =
  // 250, that is 250 of T2 for 600 of T1. The split tests below are worked from this ratio.
  uint32_t S = CreerStatut(1000, 600, 100, 50);
  uint32_t P = CreerProfesseur("Durand", "Anne", S);
  uint32_t Salle = CreerRessource(TypeGenreRessource::Salle, "B12");

  // The rows S, P and Salle already exist when this body runs, since member initialisers come
  // first. The body then gives the profile its rights, completes the status and starts the journal
  // last, so that what was written before does not appear in it.
  explicit StandProfesseurs(std::initializer_list<Droit> ADroits = {Droit::ModifierProf}) {
    Droits(ADroits);
    // The status is read into a copy, changed and written back. The weeks and limits are set here
    // and not in CreerStatut, so a status that a test makes later has no weekly limits set by the
    // helper.
    TypeStatutProfesseur s = B.XiStatutProfesseur()->Lire(S);
    // The domain is emptied before the interval is added, so that weeks 5 to 8 are the whole of
    // it, whatever the new row's defaults held.
    s.DomaineApplication = TypeDomaine{};
    s.DomaineApplication.AjouterIntervalle(5, 8);
    s.QuotiteHebdomadaire = 700;
    s.MaxT1ParSemaine = 30;
    B.XiStatutProfesseur()->ModifierArticle(S, s);
    // The base holds its parameters under a general type; the test type gives access to the field.
    // The cast is to a reference, so a base built with other parameters throws std::bad_cast here
    // and does not go on with another minimum. With 150, a service of 900 under S gets T3 = 900 x
    // 150 / 1000 = 135.
    dynamic_cast<test::TParametresStatutProfesseurKSTest&>(*B.Parametres(TypeParametresKS::pkStatutProfesseur))
        .FT3MinParDefaut = 150;
    // The tests' "base unchanged" means an empty journal, so it covers these five tables:
    // resources, weekly quotas, cost relations, preferred promotions and identifiers. A write to
    // another table, such as a subject, a cost or a status, leaves no trace in it. An operation
    // that writes elsewhere needs its table added to this list to be covered.
    for (auto [table, nom] : {std::pair<TCustomXi*, const char*>{&Ressources, "res"},
                              {B.XiQuotitesProfesseur(), "quot"},
                              {B.XiRelationCoutProfesseur(), "cout"},
                              {B.XiRelationProfesseurDiplome(), "dipl"},
                              {B.XiAuthentifiant(), "auth"}})
      Stand.Journaliser(table, QString::fromLatin1(nom));
  }
  // Connects with a profile made of exactly the rights given. The constructor calls it once with
  // the test's list, so a right the test does not name is absent.
  void Droits(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  // Switches the apprenticeship-centre mode on the live parameters of this stand. The setting
  // stays until it is changed again, so every later step of the same test runs under it.
  void CFA(bool AActif) {
    dynamic_cast<test::TParametresConfigurationKSTest&>(*B.Parametres(TypeParametresKS::pkConfiguration)).FCFAActive =
        AActif;
  }
  // InitialiserNouvelArticle sets the defaults first and the arguments then replace four of them;
  // called after the assignments it could undo them. The name is built from the quota and T1, for
  // example "S1000-600", which tells the statuses of one test apart.
  uint32_t CreerStatut(int32_t AQuotite, int32_t AT1, int32_t AT3, int32_t AT2Forfait) {
    TypeStatutProfesseur s;
    B.XiStatutProfesseur()->InitialiserNouvelArticle(s);
    s.Nom = QStringLiteral("S%1-%2").arg(AQuotite).arg(AT1);
    s.Quotite = AQuotite;
    s.T1 = AT1;
    s.T3 = AT3;
    s.T2Forfait = AT2Forfait;
    return B.XiStatutProfesseur()->CreerArticle(s);
  }
  // Writes the row straight to the table and not through the service, so a test can add a teacher
  // under a profile that lacks Droit::CreerProf. The write lands in the journal once the
  // constructor has run: a test that then expects an empty journal clears it first. No split is
  // computed either, the quotas keep the defaults of InitialiserArticle.
  uint32_t CreerProfesseur(const char* ANom, const char* APrenom, uint32_t AStatut, const char* ACode = "DUR") {
    TypeRessource r;
    Ressources.InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Code = QString::fromLatin1(ACode);
    r.Nom = QString::fromLatin1(ANom);
    r.Prenom = QString::fromLatin1(APrenom);
    r.NumeroStatut = AStatut;
    return Ressources.CreerArticle(r);
  }
  // For the rows that are not teachers, rooms and classes. The code stays at its default, the name
  // is enough to recognise the row in these tests.
  uint32_t CreerRessource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    Ressources.InitialiserArticle(r, AGenre);
    r.Nom = QString::fromLatin1(ANom);
    return Ressources.CreerArticle(r);
  }
  // Looks the label up before creating, so two calls with "Maths" give the same number and a test
  // can ask for the subject again without holding on to it. The subjects' table is not journaled,
  // so a creation here does not disturb a check that the journal is empty.
  uint32_t Matiere(const char* ALibelle) {
    const QString libelle = QString::fromLatin1(ALibelle);
    for (const uint32_t n : B.XiMatiere()->GetNumerosArticles())
      if (B.XiMatiere()->Lire(n).Libelle == libelle) return n;
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = libelle; });
  }
  // The row is a named variable because CreerArticle is given an object and not a bare value. As
  // with subjects, the costs' table is outside the journal.
  uint32_t CreerCout(double AValeur) {
    TypeCoutHoraire c{0, AValeur};
    return B.XiCoutHoraire()->CreerArticle(c);
  }
  // Returns a reference, not a copy. A test that wants to alter the row copies it into a
  // TypeRessource first and writes it back with ModifierArticle.
  const TypeRessource& Lire(uint32_t ANumero) { return Ressources.Lire(ANumero); }
  // The weekly quotas of the teacher, weeks 1 to 52; empty without a row.
  std::vector<int32_t> Quotites(uint32_t AProfesseur) {
    // The empty vector and a vector of 52 zeros mean different things: the first says that the
    // teacher has no quota row, the second that the row exists with nothing on any week.
    // EnleverQuotites is checked by the first.
    std::vector<int32_t> q;
    // NumeroParProfesseur gives 0 when there is no row, which ends the function with the vector
    // still empty. Otherwise the loop pushes all 52 weeks, zeros included, so a comparison with
    // SemainesProfesseur also catches a value on a week that should have none.
    if (const uint32_t ligne = B.XiQuotitesProfesseur()->NumeroParProfesseur(AProfesseur))
      for (int32_t semaine = 1; semaine <= 52; ++semaine)
        q.push_back(B.XiQuotitesProfesseur()->Lire(ligne).Quotites.GetValeur(semaine));
    return q;
  }
  // "promotion:cost" of each cost relation of the teacher.
  std::set<QString> Couts(uint32_t AProfesseur) {
    // A set, because the order in which the table returns the relations is of no interest to the
    // tests. A relation for every promotion appears under promotion 0, for example "0:3" for cost
    // number 3.
    std::set<QString> c;
    for (const uint32_t n : B.XiRelationCoutProfesseur()->IdentsParProfesseur(AProfesseur)) {
      const TypeRelationCoutProfesseur& r = B.XiRelationCoutProfesseur()->Lire(n);
      c.insert(QStringLiteral("%1:%2").arg(r.NumeroPromotion).arg(r.NumeroCout));
    }
    return c;
  }
};

// The weekly quotas AValeur on weeks ADe to AA, AAilleurs on the others.
std::vector<int32_t> SemainesProfesseur(int32_t ADe, int32_t AA, int32_t AValeur, int32_t AAilleurs = 0) {
  std::vector<int32_t> q;
  // Week n is stored at index n - 1, the same layout as StandProfesseurs::Quotites, so the two
  // compare directly. SemainesProfesseur(5, 8, 20) gives four zeros, four times 20, then 44 zeros.
  for (int32_t semaine = 1; semaine <= 52; ++semaine) q.push_back(semaine >= ADe && semaine <= AA ? AValeur : AAilleurs);
  return q;
}

// Rebuilds the declared bindings as text keys and compares them with a full list written by hand.
// Since whole sets are compared, a binding that is missing, one too many, or tied to the wrong
// table all fail. An operation of the teachers' service that takes a new number must therefore be
// added here; the shared ones, such as ModifierNom, are not in this list.
TEST(ServiceProfesseur, LesLiaisonsDeclarees) {
  std::set<QString> declare;
  for (const TypeLiaisonParametre& l : TServiceProfesseur::LiaisonsDeclarees()) {
    // A binding that carries a whole row and not a number would have Article set; none of this
    // service's own does.
    EXPECT_FALSE(l.Article);
    const QString cle = QString::fromLatin1(l.Methode) + QLatin1Char('.') + QString::fromLatin1(l.Parametre);
    // The table is appended to the key when it is not the service's own, giving for instance
    // "ModifierStatut.ANumeroStatutProfesseur@" and the table's number. A plain "method.parameter"
    // thus means a number among the resources. Without the suffix, a status number bound as a
    // resource number would pass.
    if (l.Table != TypeTableLiaison::Service) declare.insert(cle + QLatin1Char('@') + QString::number(int(l.Table)));
    else
      declare.insert(cle);
  }
  // The resources' numbers, wherever a teacher, a promotion or a diploma is
  // meant; the other tables by name.
  const auto t = [](const char* ACle, TypeTableLiaison ATable) {
    return QString::fromLatin1(ACle) + QLatin1Char('@') + QString::number(int(ATable));
  };
  using TL = TypeTableLiaison;
  // A parameter that is an array is declared through its elements, hence the ".Elements" keys.
  // Cost assignments bind two or three arrays at once: promotions and teachers among the
  // resources, costs in their own table, so each array has its own line.
  std::set<QString> attendu{
      t("AjouterQuotites.ANumeroCree", TL::QuotitesProfesseur),
      t("ModifierAutorisation.ANumeroAutorisation", TL::AutorisationProfesseur),
      t("ModifierAutorisationTableau.ANumeroAutorisation", TL::AutorisationProfesseur),
      t("ModifierCivilite.ANumeroCivilite", TL::Civilite),
      t("ModifierCiviliteDuTableau.ANumeroCivilite", TL::Civilite),
      t("ModifierVilleNaissance.ANumeroVille", TL::Lieu),
      t("ModifierVille.ANumeroVille", TL::Lieu),
      t("ModifierPays.ANumeroPays", TL::Pays),
      t("ModifierProvince.ANumeroProvince", TL::Province),
      t("AffecterPhoto.ANumeroPhoto", TL::FichierExterne),
      t("ModifierStatut.ANumeroStatutProfesseur", TL::StatutProfesseur),
      t("ModifierCoutParDefaut.ANumeroCout", TL::CoutHoraire),
      t("ModifierCoutParDefautTableau.ANumeroCout", TL::CoutHoraire),
      t("AffecterCoutPromo.ATableauCout.Elements", TL::CoutHoraire),
      t("AffecterCoutPromoTableau.ATableauCout.Elements", TL::CoutHoraire),
      "Creer.ANumeroCree",
      "AjouterQuotites.ANumeroProfesseur",
      "AffecterMatieresEnseigneesPourTableau.ATableauProfesseurs.Elements",
      "AffecterPromotionsEnseigneesPourTableau.ATableauProfesseurs.Elements",
      "ModifierAutorisationTableau.ATableauRessource.Elements",
      "ModifierCiviliteDuTableau.ATableauRessources.Elements",
      "ModifierTelephonePortableIndicatifTableau.ATableauRessources.Elements",
      "ModifierApportAnnuelDuTableau.ATableauRessources.Elements",
      "ModifierJoursParAnMaximumTableau.ATableau.Elements",
      "ModifierJoursParSemaineMaximumTableau.ATableau.Elements",
      "ModifierDemiJoursParSemaineMaximumTableau.ATableau.Elements",
      "AjouterDiplomePreferentielTableau.ATableau.Elements",
      "AjouterDiplomePreferentielTableau.ANumeroDiplome",
      "SupprimerDiplomePreferentielTableau.ATableau.Elements",
      "SupprimerDiplomePreferentielTableau.ANumeroDiplome",
      "ModifierReceptionSMSTableau.ATableauRessources.Elements",
      "ModifierReceptionEMAILTableau.ATableauRessources.Elements",
      "ModifierCoutParDefautTableau.ATableau.Elements",
      "EffacerIdentifiantCASTableau.ATableauRessources.Elements",
      "AffecterCoutPromo.ATableauPromo.Elements",
      "AffecterCoutPromoTableau.ATableauProfs.Elements",
      "AffecterCoutPromoTableau.ATableauPromo.Elements",
  };
  // Every single operation on one teacher names it ANumeroRessource.
  for (const char* m :
       {"ModifierAutorisation", "ModifierCivilite", "ModifierPrenom", "ModifierNomJF", "ModifierCodeFiscal",
        "ModifierDate", "ModifierVilleNaissance", "ModifierAdresse1", "ModifierAdresse2", "ModifierAdresse3",
        "ModifierAdresse4", "ModifierCodePostal", "ModifierVille", "ModifierPays", "ModifierProvince",
        "ModifierTelephonePortable", "ModifierTelephonePortableIndicatif", "ModifierTelephoneFixe",
        "ModifierTelephoneBureau", "AffecterPhoto", "ModifierQuotiteService", "ModifierNombreMoisDeTravail",
        "ModifierModeCalculHS", "ModifierQuotiteMensuelle", "ModifierQuotiteT1", "ModifierStatut", "ModifierQuotiteT3",
        "ModifierQuotiteT1MaxHebdo", "ModifierQuotiteT1MaxCycle", "ModifierQuotiteHebdomadaire", "AffecterQuotites",
        "EnleverQuotites", "ModifierJoursParAnMaximum", "ModifierJoursParSemaineMaximum",
        "ModifierDemiJoursParSemaineMaximum", "ModifierReceptionSMS", "ModifierReceptionEMAIL",
        "ModifierCoutParDefaut", "ModifierIdentifiantCAS", "AffecterCoutPromo", "SupprimerAffectationsCoutPromo"})
    attendu.insert(QString::fromLatin1(m) + QStringLiteral(".ANumeroRessource"));
  EXPECT_EQ(declare, attendu);

  // The base's list holds the real service, for its clients.
  TStandServicesKS stand;
  // Asserted first, since the next line calls Local for the same interface and would have no
  // meaning if it were not registered.
  ASSERT_TRUE(stand.Proxies->ProxyRecense(IServiceProfesseur::IID));
  EXPECT_TRUE(dynamic_cast<TServiceProfesseur*>(stand.Local<IServiceProfesseur>().get()));
}

// MulDiv: halves away from zero, -1 for a division by 0 or beyond 32 bits.
TEST(ServiceProfesseur, MulDiv) {
  struct Cas {
    int32_t A, B, C, Attendu;
  };
  // Worked values: 10 x 3 / 4 = 7.5 gives 8, and -7.5 gives -8 whichever operand carries the sign;
  // 1 / 3 gives 0 and 2 / 3 gives 1. 50000000 x 100 is 5000000000, beyond 32 bits, yet the
  // quotient 5000000 is exact, so the product has to be held in a wider type. 50000000 x 50000000
  // / 1 does not fit even as a result and gives -1.
  for (const Cas& c : {Cas{10, 3, 4, 8}, Cas{-10, 3, 4, -8}, Cas{10, -3, 4, -8}, Cas{10, 3, -4, -8},
                       Cas{7, 1, 2, 4}, Cas{5, 1, 2, 3}, Cas{1, 1, 3, 0}, Cas{2, 1, 3, 1}, Cas{5, 7, 0, -1},
                       Cas{50000000, 100, 1000, 5000000}, Cas{50000000, 50000000, 1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.A << " x " << c.B << " / " << c.C);
    EXPECT_EQ(MulDivProfesseur(c.A, c.B, c.C), c.Attendu);
  }
}

// Every changing operation in the order its checks come: the right (every
// quota and cost operation included), the bound (before the row for the
// setters; after it for the annual service), the row, the kind, the row a
// reference names. A refused call leaves the base as it was.
TEST(ServiceProfesseur, DroitPuisBornePuisLigne) {
  // One value for each way a call can end. Droits, Contexte, Creation and Modification are results
  // that the call raises, told apart by their class; Inexistant is an exception of its own for a
  // missing row; Rien is a call that succeeds without writing, Accepte one that succeeds and
  // writes.
  enum class Issue { Droits, Contexte, Inexistant, Creation, Modification, Refus, Rien, Accepte };
  using S = StandProfesseurs;
  // The list named aucun still holds a right, one over students: it shows that an unrelated right
  // does not help, not merely that an empty profile is refused. An initializer_list just points at
  // its array, so these stay named variables that outlive the table of cases built from them.
  const std::initializer_list<Droit> aucun{Droit::ModifierEleve}, prof{Droit::ModifierProf},
      couts{Droit::ModifierProf, Droit::ModifierCoutHoraire},
      creerEtModifier{Droit::CreerProf, Droit::ModifierProf};
  struct Cas {
    const char* Operation;
    std::initializer_list<Droit> Droits;
    // The call receives the stand as an argument because the loop builds a new one for each case.
    // A case thus names s.P or s.Salle and not a number fixed in advance.
    std::function<void(S&)> Appel;
    Issue Attendu;
  };
  // Arrays for the cost cases, captured by reference by their lambdas. All the calls that take
  // them are expected to be refused for another reason (the right, the lengths, the kind), so it
  // does not matter which rows these numbers would name.
  const std::vector<uint32_t> un{1}, deux{1, 2};
  // The telling cases break two rules at once, and the answer shows which check comes first.
  // 50000001 without the right gives Droits; with the right but on teacher 999,
  // ModifierQuotiteMensuelle gives Contexte, as its bound comes before the row, while
  // ModifierQuotiteService gives Inexistant, as its row comes first. The limits are tried on both
  // sides: 364 and 365 days, 6 and 7 days, 12 and 13 half-days (6 days x 2).
  const Cas cas[] = {
      {"ModifierQuotiteMensuelle above the bound, no right", aucun,
       [](S& s) { s.Service->ModifierQuotiteMensuelle(s.P, 50000001); }, Issue::Droits},
      {"ModifierQuotiteMensuelle above the bound of a missing teacher", prof,
       [](S& s) { s.Service->ModifierQuotiteMensuelle(999, 50000001); }, Issue::Contexte},
      {"ModifierQuotiteMensuelle at the bound", prof, [](S& s) { s.Service->ModifierQuotiteMensuelle(s.P, 50000000); },
       Issue::Accepte},
      {"ModifierQuotiteT1MaxCycle above the bound", prof,
       [](S& s) { s.Service->ModifierQuotiteT1MaxCycle(s.P, 50000001); }, Issue::Contexte},
      {"ModifierQuotiteT1 of a room", prof, [](S& s) { s.Service->ModifierQuotiteT1(s.Salle, 10); }, Issue::Contexte},
      {"ModifierQuotiteT3 of a missing teacher", prof, [](S& s) { s.Service->ModifierQuotiteT3(999, 10); },
       Issue::Inexistant},
      {"ModifierQuotiteService above the bound of a missing teacher", prof,
       [](S& s) { s.Service->ModifierQuotiteService(999, 50000001); }, Issue::Inexistant},
      {"ModifierQuotiteService above the bound", prof, [](S& s) { s.Service->ModifierQuotiteService(s.P, 50000001); },
       Issue::Contexte},
      {"ModifierQuotiteService below 0", prof, [](S& s) { s.Service->ModifierQuotiteService(s.P, -1); },
       Issue::Contexte},
      {"ModifierApportAnnuelDuTableau, no right", aucun,
       [](S& s) { s.Service->ModifierApportAnnuelDuTableau(std::vector<uint32_t>{s.P}, 10, O::OOT_ContinuerSiErreur); },
       Issue::Droits},
      {"ModifierJoursParAnMaximum 364", prof, [](S& s) { s.Service->ModifierJoursParAnMaximum(s.P, 364); },
       Issue::Accepte},
      {"ModifierJoursParAnMaximum 365", prof, [](S& s) { s.Service->ModifierJoursParAnMaximum(s.P, 365); },
       Issue::Contexte},
      {"ModifierJoursParSemaineMaximum, the grid's 6 days", prof,
       [](S& s) { s.Service->ModifierJoursParSemaineMaximum(s.P, 6); }, Issue::Accepte},
      {"ModifierJoursParSemaineMaximum 7", prof, [](S& s) { s.Service->ModifierJoursParSemaineMaximum(s.P, 7); },
       Issue::Contexte},
      {"ModifierDemiJoursParSemaineMaximum 12", prof,
       [](S& s) { s.Service->ModifierDemiJoursParSemaineMaximum(s.P, 12); }, Issue::Accepte},
      {"ModifierDemiJoursParSemaineMaximum 13", prof,
       [](S& s) { s.Service->ModifierDemiJoursParSemaineMaximum(s.P, 13); }, Issue::Contexte},
      {"ModifierQuotiteHebdomadaire, no right", aucun,
       [](S& s) { s.Service->ModifierQuotiteHebdomadaire(s.P, 10, cDomaineComplet); }, Issue::Droits},
      {"ModifierQuotiteHebdomadaire above the bound", prof,
       [](S& s) { s.Service->ModifierQuotiteHebdomadaire(s.P, 50000001, cDomaineComplet); }, Issue::Contexte},
      {"ModifierQuotiteHebdomadaire of a room", prof,
       [](S& s) { s.Service->ModifierQuotiteHebdomadaire(s.Salle, 10, cDomaineComplet); }, Issue::Contexte},
      {"AjouterQuotites, no right", aucun,
       [](S& s) {
         uint32_t n;
         s.Service->AjouterQuotites(s.P, n);
       },
       Issue::Droits},
      {"AffecterQuotites, no right", aucun, [](S& s) { s.Service->AffecterQuotites(s.P, 0); }, Issue::Droits},
      {"EnleverQuotites, no right", aucun, [](S& s) { s.Service->EnleverQuotites(s.P); }, Issue::Droits},
      {"AffecterCoutPromo without the cost right", prof,
       [&](S& s) { s.Service->AffecterCoutPromo(s.P, un, un); }, Issue::Droits},
      {"AffecterCoutPromo, arrays of different lengths", couts,
       [&](S& s) { s.Service->AffecterCoutPromo(s.P, un, deux); }, Issue::Modification},
      {"AffecterCoutPromo of a room", couts, [&](S& s) { s.Service->AffecterCoutPromo(s.Salle, un, un); },
       Issue::Contexte},
      {"SupprimerAffectationsCoutPromo without the cost right", prof,
       [](S& s) { s.Service->SupprimerAffectationsCoutPromo(s.P); }, Issue::Droits},
      {"ModifierCoutParDefaut without the cost right", prof, [](S& s) { s.Service->ModifierCoutParDefaut(s.P, 0); },
       Issue::Droits},
      {"ModifierVille to a missing place", prof, [](S& s) { s.Service->ModifierVille(s.P, 999); }, Issue::Inexistant},
      {"ModifierPays 0", prof, [](S& s) { s.Service->ModifierPays(s.P, 0); }, Issue::Accepte},
      {"ModifierPrenom to the names of another teacher", prof,
       [](S& s) {
         // The second teacher is made inside the case because the other cases must not see it.
         // With a "Durand Paul" in the base, giving P the first name Paul would make two teachers
         // of the same names.
         s.CreerProfesseur("Durand", "Paul", s.S);
         // Creating that teacher was itself journaled; without this line the final check would
         // take it for a write made by the refused call.
         s.Stand.Journal.clear();
         s.Service->ModifierPrenom(s.P, QStringLiteral("Paul"));
       },
       Issue::Creation},
      {"ModifierPrenom unchanged, of a room", prof, [](S& s) { s.Service->ModifierPrenom(s.Salle, QString()); },
       Issue::Rien},
      {"Creer without the creation right", prof,
       [](S& s) {
         uint32_t n;
         s.Service->Creer("MAR", "Martin", "Luc", 0, n);
       },
       Issue::Droits},
      {"Creer (its web login asks the modification right)", creerEtModifier,
       [](S& s) {
         uint32_t n;
         s.Service->Creer("MAR", "Martin", "Luc", 1200, n);
         // Checked inside the call, where the new number is at hand: the loop's Accepte branch
         // just verifies that something was written. These two lines pin down that the service
         // asked for is stored and which colour a new teacher starts with.
         EXPECT_EQ(s.Lire(n).QuotiteService, 1200);
         EXPECT_EQ(s.Lire(n).Couleur, TColor(0x808080));
       },
       Issue::Accepte},
      {"ModifierStatut to 0", prof, [](S& s) { s.Service->ModifierStatut(s.P, 0, false); }, Issue::Inexistant},
      {"ModifierIdentifiantCAS of a room", prof,
       [](S& s) { s.Service->ModifierIdentifiantCAS(s.Salle, LoginProfesseur("b12")); }, Issue::Droits},
      {"ModifierAutorisationTableau, no right", aucun,
       [](S& s) { s.Service->ModifierAutorisationTableau(std::vector<uint32_t>{s.P}, 0, O::OOT_AnnulerSiErreur); },
       Issue::Droits},
      {"ModifierNom, an operation of every resource", prof,
       [](S& s) { s.Service->ModifierNom(s.P, QStringLiteral("X")); }, Issue::Accepte},
      {"ModifierNom of a room with the teachers' right", prof,
       [](S& s) { s.Service->ModifierNom(s.Salle, QStringLiteral("X")); }, Issue::Droits},
  };
  // Each case has its own stand, so an accepted change cannot prepare or spoil the next case and
  // the order of the table is free.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Operation);
    StandProfesseurs s(c.Droits);
    // From here the journal holds just what the call under test writes.
    s.Stand.Journal.clear();
    bool inexistant = false, refus = false;
    // ResultatLeve hands back the result that the call raised, or null when none was. The two
    // flags cover the exceptions that carry no result, which are caught inside before they reach
    // it.
    Ptr<IResultat> resultat = ResultatLeve([&] {
      try {
        s.Stand.AppelDistant([&] { c.Appel(s); });
      } catch (const EExceptionArticleInexistant&) {
        // The handlers are tried in order, so this order is part of the test: the missing row
        // first, then EResultat, passed on for ResultatLeve to collect, and the general Exception
        // last. With the general handler higher up, a refusal carrying a result would lose it and
        // be seen as a mere failure.
        inexistant = true;
      } catch (const EResultat&) {
        throw;
      } catch (const Exception&) {
        refus = true;
      }
    });
    switch (c.Attendu) {
      case Issue::Droits: EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(resultat.get())); break;
      case Issue::Contexte: EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(resultat.get())); break;
      case Issue::Creation: EXPECT_TRUE(dynamic_cast<TResultatBaseCreationImpossible*>(resultat.get())); break;
      case Issue::Modification: EXPECT_TRUE(dynamic_cast<TResultatBaseModificationImpossible*>(resultat.get())); break;
      case Issue::Inexistant: EXPECT_TRUE(inexistant); break;
      case Issue::Refus: EXPECT_TRUE(refus); break;
      case Issue::Rien:  // an unchanged first name is neither checked nor written, whatever the row
        EXPECT_FALSE(resultat || inexistant || refus);
        break;
      case Issue::Accepte:
        EXPECT_FALSE(resultat);
        EXPECT_FALSE(inexistant || refus);
        EXPECT_FALSE(s.Stand.Journal.isEmpty());
        // Leaves for the next case of the loop, past the check below the switch. An accepted call
        // has just been required to write, so the check for an empty journal must not apply to it.
        continue;
    }
    // Reached by every case but the accepted ones, Rien included. On failure the message lists the
    // journal entries, which shows what was written despite the refusal.
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// The annual service and its split under the status, the weekly spread
// (52ths; 41ths in apprenticeship-centre mode, and only from a service of
// 0 there), a status of quota 0 (MulDiv by 0 stores -1), a split beyond 32
// bits refused.
TEST(ServiceProfesseur, ServiceAnnuelEtSaRepartition) {
  // Follows one teacher through the three setters of the annual split, then tries the weekly
  // spread in both modes and the two extremes of the ratio. The steps build on one another: each
  // expected value assumes the state left by the step before.
  StandProfesseurs s;
  s.Service->ModifierQuotiteService(s.P, 900);
  // T3 = 900 x 150 / 1000; T1 = (900 - 135 - 50) x 600 / (1000 - 100 - 50); T2 = 505 x 250 / 600.
  EXPECT_EQ(s.Lire(s.P).QuotiteT3, 135);
  // The rounding at work: 715 x 600 / 850 = 504.7 gives 505, and 505 x 250 / 600 = 210.4 gives
  // 210. With T3 and the flat part the total comes back to the service: 135 + 505 + 210 + 50 =
  // 900.
  EXPECT_EQ(s.Lire(s.P).QuotiteT1, 505);
  EXPECT_EQ(s.Lire(s.P).QuotiteT2, 210);
  // 900 / 52 = 17.3, stored as 17 on each week. Outside the apprenticeship-centre mode the 52
  // weeks are all served, although the status applies to weeks 5 to 8.
  EXPECT_EQ(s.Quotites(s.P), SemainesProfesseur(1, 52, 17));

  // The service stays 900 and the other parts adjust to the one that is set: 300 + 125 + 425 + 50
  // = 900. Here T2 follows T1 in the ratio 250 / 600 and T3 takes the remainder.
  s.Service->ModifierQuotiteT1(s.P, 300);  // T2 = 125; T3 = 900 - 300 - 125 - 50
  EXPECT_EQ(s.Lire(s.P).QuotiteT2, 125);
  EXPECT_EQ(s.Lire(s.P).QuotiteT3, 425);
  // Setting T3 works the other way round: T1 is computed from what T3 and the flat part leave,
  // then T2 from T1. 0 + 600 + 250 + 50 is again 900.
  s.Service->ModifierQuotiteT3(s.P, 0);  // T1 = (900 - 0 - 50) x 600 / 850
  EXPECT_EQ(s.Lire(s.P).QuotiteT1, 600);
  EXPECT_EQ(s.Lire(s.P).QuotiteT2, 250);

  const uint32_t q = s.CreerProfesseur("Martin", "Luc", s.S, "MAR");
  s.CFA(true);
  // 1040 is chosen so that a new spread would show: 1040 / 52 = 20 and 1040 / 41 = 25, both
  // different from the 17 already on the weeks.
  s.Service->ModifierQuotiteService(s.P, 1040);
  EXPECT_EQ(s.Quotites(s.P), SemainesProfesseur(1, 52, 17)) << "a service that was not 0 is not spread again";
  // The spread in this mode depends on a former service of 0, so the precondition is asserted
  // before the call that relies on it.
  ASSERT_EQ(s.Lire(q).QuotiteService, 0);
  // 820 / 41 = 20 exactly, while 820 / 52 would round to 16, so the value proves the divisor and
  // the zeros around weeks 5 to 8 prove the weeks.
  s.Service->ModifierQuotiteService(q, 820);
  EXPECT_EQ(s.Quotites(q), SemainesProfesseur(5, 8, 20)) << "the status's weeks, 41ths";

  TypeStatutProfesseur z;
  s.B.XiStatutProfesseur()->InitialiserNouvelArticle(z);
  z.Nom = QStringLiteral("Z");
  const uint32_t zero = s.B.XiStatutProfesseur()->CreerArticle(z);
  const uint32_t r = s.CreerProfesseur("Petit", "Jo", zero, "PET");
  // The status has a quota of 0, so T3 = 100 x 150 / 0, for which MulDiv answers -1. That value is
  // stored as it stands and the call is accepted; code that reads QuotiteT3 has to expect it.
  s.Service->ModifierQuotiteService(r, 100);
  EXPECT_EQ(s.Lire(r).QuotiteT3, -1);
  EXPECT_EQ(s.Lire(r).QuotiteT2, 0);

  // This status leaves 50000000 - 1 = 49999999 of T2 for 1 of T1. Setting T1 to 1000 would need a
  // T2 of 49999999000, far beyond 32 bits.
  const uint32_t enorme = s.CreerStatut(50000000, 1, 0, 0);
  s.Service->ModifierStatut(r, enorme, false);
  // ModifierStatut has just written; clearing after it leaves the journal to the refused call
  // alone. T1 must not be stored either when its T2 cannot be.
  s.Stand.Journal.clear();
  EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(
      ResultatLeve([&] { s.Stand.AppelDistant([&] { s.Service->ModifierQuotiteT1(r, 1000); }); }).get()));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

// A new status gives its split, its limits and, with the weekly
// contribution, its weekly service on its weeks and 0 on the others;
// AffecterQuotites over a row without a positive week spreads the stored
// service over all 52 (a stored service below 0 is refused); EnleverQuotites
// takes the row away.
TEST(ServiceProfesseur, StatutEtQuotitesHebdomadaires) {
  // Takes the teacher's weekly quota row through its whole life: absent, created by a status,
  // emptied, filled from the annual service, removed and added again.
  StandProfesseurs s;
  const uint32_t autre = s.CreerStatut(1500, 1000, 0, 0);
  // P was created with status S directly in the table, without a split. Passing through another
  // status first makes the return to S below a real change, and shows that the flag set to false
  // creates no weekly row.
  s.Service->ModifierStatut(s.P, autre, false);
  EXPECT_TRUE(s.Quotites(s.P).empty()) << "no weekly contribution asked";
  s.Service->ModifierStatut(s.P, s.S, true);
  const TypeRessource& p = s.Lire(s.P);
  EXPECT_EQ(p.NumeroStatut, s.S);
  EXPECT_EQ(p.QuotiteT1, 600);
  // The T2 that S leaves, 1000 - 600 - 100 - 50. The teacher takes the figures of the status whole
  // here, not in proportion to an annual service.
  EXPECT_EQ(p.QuotiteT2, 250);
  EXPECT_EQ(p.QuotiteT1MaxHebdo, 30);
  EXPECT_EQ(s.Quotites(s.P), SemainesProfesseur(5, 8, 700));

  // Puts 0 on all 52 weeks: the row still exists but has no positive week, which is the condition
  // for AffecterQuotites to spread the service over it.
  s.Service->ModifierQuotiteHebdomadaire(s.P, 0, cDomaineComplet);
  TypeRessource r = s.Lire(s.P);
  // Written through the table, since ModifierQuotiteService would also compute the split and deal
  // with the weeks itself, leaving AffecterQuotites nothing to show.
  r.QuotiteService = 104;
  s.Ressources.ModifierArticle(s.P, r);
  // 104 / 52 = 2 a week. The argument 999 would have given 19, so the two sources cannot be
  // confused.
  s.Service->AffecterQuotites(s.P, 999);
  EXPECT_EQ(s.Quotites(s.P), SemainesProfesseur(1, 52, 2)) << "the stored service, not the argument";
  // The service's own setter refuses a value below 0, so the table is the way to obtain this
  // state. The copy r is reused, with just this field changed.
  r.QuotiteService = -52;  // as an older file may hold it
  s.Ressources.ModifierArticle(s.P, r);
  s.Stand.Journal.clear();
  EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(
      ResultatLeve([&] { s.Stand.AppelDistant([&] { s.Service->AffecterQuotites(s.P, 0); }); }).get()));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  s.Service->EnleverQuotites(s.P);
  EXPECT_TRUE(s.Quotites(s.P).empty());
  s.Stand.Journal.clear();
  // Removing a row that is not there is accepted and writes nothing, so a caller need not check
  // for the row first.
  s.Service->EnleverQuotites(s.P);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  // The new row's number comes back through the second argument; it must be the one that the
  // lookup by teacher then finds.
  uint32_t ligne = 0;
  s.Service->AjouterQuotites(s.P, ligne);
  EXPECT_EQ(s.B.XiQuotitesProfesseur()->NumeroParProfesseur(s.P), ligne);
}

// Costs per promotion: only where they differ from the default; a
// promotion the teacher neither teaches nor has a cost for is skipped; 0
// (every promotion) is always eligible; the default's change removes the
// relations that now repeat it. A relation without cost is refused by its
// table: the call fails and changes nothing.
TEST(ServiceProfesseur, CoutsParPromotion) {
  // Both rights are needed: changing a teacher's costs asks for the cost right on top of the
  // teachers' one, as the cases of DroitPuisBornePuisLigne show.
  StandProfesseurs s({Droit::ModifierProf, Droit::ModifierCoutHoraire});
  const uint32_t c1 = s.CreerCout(40), c2 = s.CreerCout(55);
  const uint32_t enseignee = s.CreerRessource(TypeGenreRessource::Classe, "3A");
  const uint32_t ailleurs = s.CreerRessource(TypeGenreRessource::Classe, "3B");
  // This preference is what ties the teacher to "3A" and makes it eligible for a cost. "3B" gets
  // no such tie, which is the whole difference between the two classes.
  s.Service->AjouterDiplomePreferentielTableau(std::vector<uint32_t>{s.P}, enseignee, O::OOT_AnnulerSiErreur);
  s.Service->ModifierCoutParDefaut(s.P, c1);
  const auto cle = [](uint32_t APromotion, uint32_t ACout) { return QStringLiteral("%1:%2").arg(APromotion).arg(ACout); };
  using V = std::vector<uint32_t>;

  // The arrays are read in pairs, promotion i with cost i. The pair for "3B" is dropped without an
  // error, and the other two are kept because c2 differs from the default c1.
  s.Service->AffecterCoutPromo(s.P, V{enseignee, ailleurs, 0}, V{c2, c2, c2});
  EXPECT_EQ(s.Couts(s.P), (std::set<QString>{cle(enseignee, c2), cle(0, c2)}));
  // The relation of promotion 0 is not named in this call and stays: an assignment touches the
  // promotions it is given, it does not replace the teacher's whole list.
  s.Service->AffecterCoutPromo(s.P, V{enseignee}, V{c1});
  EXPECT_EQ(s.Couts(s.P), (std::set<QString>{cle(0, c2)})) << "the default's cost removes the relation";
  s.Stand.Journal.clear();
  // The first pair would be accepted by itself; the second asks for cost 0, which the table
  // refuses. The empty journal shows that the first pair did not survive the failure of the
  // second. Any exception will do, as the refusal comes from the table and not from the service.
  EXPECT_ANY_THROW(s.Stand.AppelDistant([&] { s.Service->AffecterCoutPromo(s.P, V{enseignee, 0}, V{c2, 0}); }));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  // Rebuilds the relation removed above. Together with that of promotion 0 there are now two at
  // c2, so that changing the default to c2 has both to remove.
  s.Service->AffecterCoutPromo(s.P, V{enseignee}, V{c2});
  s.Service->ModifierCoutParDefaut(s.P, c2);
  EXPECT_EQ(s.Lire(s.P).CoutHoraire, c2);
  EXPECT_TRUE(s.Couts(s.P).empty()) << "both repeated the new default";
  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    // The default is now c2, so c1 has become a differing cost and is kept. With
    // OOT_ContinuerSiErreur the room's failure is returned in the result and not raised, and the
    // teacher's relation is still written.
    resultat = s.Service->AffecterCoutPromoTableau(V{s.P, s.Salle}, V{enseignee}, V{c1}, O::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(resultat) << "the room fails";
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.Couts(s.P), (std::set<QString>{cle(enseignee, c1)}));
  s.Service->SupprimerAffectationsCoutPromo(s.P);
  EXPECT_TRUE(s.Couts(s.P).empty());
}

// The CAS identifier: blanks removed; one teacher's identifier refused to
// another (reported, nothing changed); a teacher that has one keeps it
// until it is cleared.
TEST(ServiceProfesseur, IdentifiantCAS) {
  // Gives P an identifier, then tries the three ways of colliding with it, and finally clears it
  // to show that it can go to someone else.
  StandProfesseurs s;
  const uint32_t q = s.CreerProfesseur("Martin", "Luc", s.S, "MAR");
  const TRequetesProfesseurs& requetes = *s.B.Requetes().Professeurs;
  // The blank between the two words goes as well as those at the ends: the search below finds
  // "annedurand".
  s.Service->ModifierIdentifiantCAS(s.P, LoginProfesseur(QStringLiteral(" anne durand ")));
  EXPECT_EQ(requetes.ChercherProfesseurParIdentifiantCAS(QStringLiteral("annedurand")), s.P);

  struct Cas {
    const char* Quoi;
    uint32_t Professeur;
    const char* Login;
    bool DejaAffecte;  // else: this teacher already has one
  };
  // The first case differs from the stored identifier by its capitals alone, so the comparison
  // ignores case. The last one shows which refusal wins for P: giving back its own identifier is
  // answered as "already has one", not as an identifier held by somebody.
  for (const Cas& c : {Cas{"another teacher's identifier", q, "AnneDurand", true},
                       Cas{"a second identifier", s.P, "adurand", false},
                       Cas{"the same identifier again", s.P, "annedurand", false}}) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    const Ptr<IResultat> r = ResultatLeve([&] {
      s.Stand.AppelDistant(
          [&] { s.Service->ModifierIdentifiantCAS(c.Professeur, LoginProfesseur(QString::fromLatin1(c.Login))); });
    });
    // The two result classes have nearly the same name: without CAS, the identifier is taken; with
    // CAS, the teacher already has one. The field DejaAffecte picks the first.
    if (c.DejaAffecte)
      EXPECT_TRUE(dynamic_cast<TResultatBaseIdentifiantDejaAffecte*>(r.get()));
    else
      EXPECT_TRUE(dynamic_cast<TResultatBaseIdentifiantCASDejaAffecte*>(r.get()));
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  EXPECT_EQ(requetes.GetAuthentifiantCASDeProfesseur(q), 0u);

  Ptr<IResultat> resultat;
  // q has no identifier to clear. That is not an error: under OOT_AnnulerSiErreur the call still
  // returns null, which is the sign of a complete success.
  s.Stand.AppelDistant(
      [&] { resultat = s.Service->EffacerIdentifiantCASTableau(std::vector<uint32_t>{s.P, q}, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(resultat);
  EXPECT_EQ(requetes.GetAuthentifiantCASDeProfesseur(s.P), 0u);
  // Clearing frees the identifier, so the text refused to q earlier is now accepted.
  s.Service->ModifierIdentifiantCAS(q, LoginProfesseur(QStringLiteral("annedurand")));
  EXPECT_EQ(requetes.ChercherProfesseurParIdentifiantCAS(QStringLiteral("annedurand")), q);
}

// Turning reception on needs a mobile number (SMS) or an e-mail: the
// refusal is returned and the flag stays off; the bulk form records it as
// the element's result; turning off is always accepted.
TEST(ServiceProfesseur, ReceptionSMSEtEMail) {
  StandProfesseurs s;
  const uint32_t q = s.CreerProfesseur("Martin", "Luc", s.S, "MAR");
  // q gets the mobile number that P lacks, so the two teachers take opposite paths in the bulk
  // call. P has neither a number nor an e-mail.
  s.Service->ModifierTelephonePortable(q, QStringLiteral("0612345678"));
  s.Stand.Journal.clear();
  // These two operations hand their refusal back as a return value, which is why they are called
  // without ResultatLeve. A caller that ignores the returned pointer would miss the refusal.
  EXPECT_TRUE(dynamic_cast<TResultatBaseSMSimpossibleProfSansNoTelephone*>(s.Service->ModifierReceptionSMS(s.P, true).get()));
  EXPECT_TRUE(dynamic_cast<TResultatBaseReceptionEmailimpossibleSansEmail*>(
      s.Service->ModifierReceptionEMAIL(s.P, true).get()));
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    // P comes first and is refused; OOT_ContinuerSiErreur lets the call go on to q. The result is
    // an error as a whole although q's flag has been written.
    resultat = s.Service->ModifierReceptionSMSTableau(std::vector<uint32_t>{s.P, q}, true, O::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_FALSE(bool(s.Lire(s.P).AvecReceptionSMS));
  EXPECT_TRUE(bool(s.Lire(q).AvecReceptionSMS));
  // Null is the answer of an accepted call.
  EXPECT_FALSE(s.Service->ModifierReceptionSMS(q, false));
  EXPECT_FALSE(bool(s.Lire(q).AvecReceptionSMS));
}

// Preferred promotions: classes, TD and option groups only, once each.
TEST(ServiceProfesseur, DiplomesPreferentiels) {
  StandProfesseurs s;
  const uint32_t classe = s.CreerRessource(TypeGenreRessource::Classe, "3A");
  TXiRelationProfesseurDiplome& diplomes = *s.B.XiRelationProfesseurDiplome();
  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    // The same teacher is given twice. The repeat is neither an error, which would cancel the call
    // under OOT_AnnulerSiErreur, nor a second relation: the list of teachers must hold P once.
    resultat = s.Service->AjouterDiplomePreferentielTableau(std::vector<uint32_t>{s.P, s.P}, classe,
                                                            O::OOT_AnnulerSiErreur);
  });
  EXPECT_FALSE(resultat);
  EXPECT_EQ(diplomes.NumerosProfesseursDeDiplome(classe), TCardinalDynArray{s.P});
  // The form for a single teacher is called on the concrete class, with a room where a promotion
  // is expected, so that its refusal is raised directly and not gathered in a bulk result.
  auto& service = dynamic_cast<TServiceProfesseur&>(*s.Service);
  s.Stand.Journal.clear();
  EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(
      ResultatLeve([&] { s.Stand.AppelDistant([&] { service.AjouterDiplomePreferentiel(s.P, s.Salle); }); })
          .get()));
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  s.Service->SupprimerDiplomePreferentielTableau(std::vector<uint32_t>{s.P}, classe, O::OOT_AnnulerSiErreur);
  EXPECT_TRUE(diplomes.NumerosProfesseursDeDiplome(classe).empty());
}

// Through a client's proxy: the numbers cross as idents (set far from the
// numbers), the teacher takes the status asked and the name given.
TEST(ServiceProfesseur, AppelDUnClient) {
  // A client's proxy finds its tables among the stored descriptors of a real version.
  TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierProf}));
  TBaseXiKS& b = *stand.Base;
  // Must come before the rows are created, as it decides the idents they receive. The two tables
  // get separate ranges, so an ident looked up in the wrong table, or a number sent without
  // translation, does not land on a valid row by chance. StandProfesseurs is not used because it
  // creates its rows on construction.
  b.XiRessource()->SetDernierIdent(0x4000);
  b.XiStatutProfesseur()->SetDernierIdent(0x6000);
  TypeStatutProfesseur st;
  b.XiStatutProfesseur()->InitialiserNouvelArticle(st);
  st.Nom = QStringLiteral("Autre");
  st.Quotite = 1500;
  st.T1 = 1000;
  const uint32_t statut = b.XiStatutProfesseur()->CreerArticle(st);
  TypeRessource r;
  b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = QStringLiteral("Martin");
  const uint32_t professeur = b.XiRessource()->CreerArticle(r);
  // If ident and number were equal, the test would pass even without any translation, so the
  // difference is asserted before the calls.
  ASSERT_NE(b.XiRessource()->Lire(professeur).Ident, professeur);
  ASSERT_NE(b.XiStatutProfesseur()->Lire(statut).Ident, statut);
  // Both numbers are bound parameters, one among the resources and one among the statuses, so this
  // single call exercises two tables. The result is read directly in the base, not through the
  // proxy.
  stand.Distant<IServiceProfesseur>()->ModifierStatut(professeur, statut, false);
  EXPECT_EQ(b.XiRessource()->Lire(professeur).NumeroStatut, statut);
  EXPECT_EQ(b.XiRessource()->Lire(professeur).QuotiteT1, 1000);
  // An operation every resource shares, bound as the resources' service binds it.
  stand.Distant<IServiceProfesseur>()->ModifierNom(professeur, QStringLiteral("Dupont"));
  EXPECT_EQ(b.XiRessource()->Lire(professeur).Nom, QStringLiteral("Dupont"));
}

// The operations every kind of resource shares, through the teachers'
// interface: the resources' own, each asking the right of the row's kind
// (a room's number the rooms' right, whatever the interface), each refusal
// leaving the base as it was. "" is a success; "erreur" a returned error
// result; else the class of the result raised.
// The subject "Maths" added to the teacher under the kind AGenre.
Ptr<IResultat> AjouterMaths(StandProfesseurs& AStand, TypeGenreRessource AGenre) {
  // AjouterMatiere reports a refusal by raising, so reaching the end is a success; the null
  // pointer gives the helper the return type of the cases below. The subject may be created even
  // when the link is then refused, which the journal does not record.
  uint32_t lien = 0;
  AStand.Service->AjouterMatiere(AStand.P, AStand.Matiere("Maths"), AGenre, lien, 0);
  return nullptr;
}

TEST(ServiceProfesseur, OperationsDesRessources) {
  using S = StandProfesseurs;
  struct Cas {
    const char* Quoi;
    std::initializer_list<Droit> Droits;
    // Operations that return nothing are written as "call, nullptr": the comma runs the call and
    // yields a null result. The bulk ones return their own result, so both kinds fit one
    // signature.
    std::function<Ptr<IResultat>(S&)> Appel;
    const char* Attendu;
    std::function<bool(S&)> Apres;  // what a success leaves
  };
  const std::initializer_list<Droit> prof{Droit::ModifierProf}, aucun{Droit::ModifierEleve};
  const auto rien = [](S&) { return true; };
  // The class of the refusal depends on the operation: a missing right raises
  // TResultatBaseDroitsInsuffisants for a change, but TResultatBaseSuppressionImpossible for
  // Supprimer. The room appears under both profiles, to show that the right asked follows the row
  // and not the interface used.
  const Cas cas[] = {
      {"code", prof, [](S& s) { return s.Service->ModifierCode(s.P, QStringLiteral("DUP")), nullptr; }, "",
       [](S& s) { return s.Lire(s.P).Code == QStringLiteral("DUP"); }},
      {"code sans le droit", aucun, [](S& s) { return s.Service->ModifierCode(s.P, QStringLiteral("DUP")), nullptr; },
       "TResultatBaseDroitsInsuffisants", rien},
      {"nom", prof, [](S& s) { return s.Service->ModifierNom(s.P, QStringLiteral("Dupont")), nullptr; }, "",
       [](S& s) { return s.Lire(s.P).Nom == QStringLiteral("Dupont"); }},
      {"nom d'une salle, le droit des enseignants", prof,
       [](S& s) { return s.Service->ModifierNom(s.Salle, QStringLiteral("B13")), nullptr; },
       "TResultatBaseDroitsInsuffisants", rien},
      {"nom d'une salle, le droit des salles", {Droit::ModifierSalle},
       [](S& s) { return s.Service->ModifierNom(s.Salle, QStringLiteral("B13")), nullptr; }, "",
       [](S& s) { return s.Lire(s.Salle).Nom == QStringLiteral("B13"); }},
      {"couleur : le droit des promotions, quel que soit le genre", prof,
       [](S& s) {
         // The missing right is recorded for the element and returned, since the call continues on
         // error; it is therefore seen as "erreur" and not as a raised class.
         return s.Service->ModifierCouleurTableau(std::vector<uint32_t>{s.P}, TColor(0xFF), O::OOT_ContinuerSiErreur);
       },
       "erreur", rien},
      {"couleur : un enseignant garde la sienne", {Droit::ModifierDiplome},
       [](S& s) {
         // With the promotions' right the call succeeds, yet the teacher's colour is left alone:
         // success here does not mean that the colour was applied.
         return s.Service->ModifierCouleurTableau(std::vector<uint32_t>{s.P}, TColor(0xFF), O::OOT_ContinuerSiErreur);
       },
       "", [](S& s) { return s.Lire(s.P).Couleur != TColor(0xFF); }},
      {"matiere", prof,
       [](S& s) { return AjouterMaths(s, TypeGenreRessource::Professeur); },
       "", [](S& s) { return s.B.XiRelationRessourceMatiere()->NumerosMatieresDeRessource(s.P).size() == 1; }},
      {"matiere sans le droit", aucun,
       [](S& s) { return AjouterMaths(s, TypeGenreRessource::Professeur); },
       "TResultatBaseDroitsInsuffisants", rien},
      {"matiere d'un enseignant sous le genre des salles", prof,
       [](S& s) { return AjouterMaths(s, TypeGenreRessource::Salle); },
       "TResultatBaseContexteIncorrect", rien},
      {"lien entre parties d'un enseignant", prof,
       [](S& s) {
         uint32_t lien = 0;
         s.Service->AjouterLien(s.P, s.CreerProfesseur("Martin", "Luc", 0, "MAR"), lien);
         s.Stand.Journal.clear();
         return nullptr;
       },
       "TResultatBaseLiensPartieEntreClasseEtTDOption", rien},
      {"acces limite", prof,
       [](S& s) { return s.Service->ModifierAccesLimite(s.P, TypeProtectionAcces::AccesProtege, 0), nullptr; }, "",
       [](S& s) { return s.Lire(s.P).Protection == TypeProtectionAcces::AccesProtege; }},
      {"acces limite sans le droit", aucun,
       [](S& s) { return s.Service->ModifierAccesLimite(s.P, TypeProtectionAcces::AccesProtege, 0), nullptr; },
       "TResultatBaseDroitsInsuffisants", rien},
      {"suppression", {Droit::SupprimerProf}, [](S& s) { return s.Service->Supprimer(s.P), nullptr; }, "",
       [](S& s) { return !s.Ressources.ArticleExiste(s.P); }},
      {"suppression avec le seul droit de modifier", prof, [](S& s) { return s.Service->Supprimer(s.P), nullptr; },
       "TResultatBaseSuppressionImpossible", rien},
      {"suppression d'une salle avec le droit des enseignants", {Droit::SupprimerProf},
       [](S& s) { return s.Service->Supprimer(s.Salle), nullptr; }, "TResultatBaseSuppressionImpossible", rien},
      {"duplication : pas pour un enseignant", {Droit::CreerProf, Droit::CreerDiplome},
       [](S& s) {
         // The profile holds the creation rights of teachers and of promotions, so what refuses
         // the copy is the teacher's kind and not a missing right.
         uint32_t copie = 0;
         s.Service->Dupliquer(s.P, 0, copie);
         return nullptr;
       },
       "TResultatBaseContexteIncorrect", rien},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    StandProfesseurs s(c.Droits);
    s.Stand.Journal.clear();
    Ptr<IResultat> resultat;
    const QString leve = test::ClasseLevee([&] { s.Stand.AppelDistant([&] { resultat = c.Appel(s); }); });
    // A raised class takes precedence, then a returned error, then the empty string. A result that
    // is returned without being an error counts as a success.
    const QString issue = !leve.isEmpty() ? leve : resultat && resultat->EstErreur() ? QStringLiteral("erreur") : QString();
    EXPECT_EQ(issue, QString::fromLatin1(c.Attendu));
    // The branch follows what happened, not what was expected. A refusal that did not come is thus
    // reported by the comparison above, and the journal is checked for every real refusal.
    if (issue.isEmpty()) {
      EXPECT_TRUE(c.Apres(s));
    } else {
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    }
  }
}

// Each teacher of the array takes the subjects of its courses that are not
// fathers, each once, through the resources' subject addition; a room in
// the array fails alone; without the right nothing is written.
TEST(ServiceProfesseur, MatieresEnseignees) {
  // Builds a small timetable in which each teacher meets one special case, then has the service
  // deduce the subjects taught from the courses.
  StandProfesseurs s;
  TBaseXiKS& b = s.B;
  const uint32_t q = s.CreerProfesseur("Martin", "Luc", s.S, "MAR");
  const uint32_t maths = s.Matiere("Maths"), physique = s.Matiere("Physique"), histoire = s.Matiere("Histoire");
  // Creates a course and one relation for each teacher given, through the tables. Both domains are
  // complete so that no week is left out and the subject and the kind of course are what varies
  // from one line to the next.
  const auto cours = [&](uint32_t AMatiere, TypeParenteCours AParente, std::initializer_list<uint32_t> AProfesseurs) {
    const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& k) {
      k.NumeroMatiere = AMatiere;
      k.ParenteCours = AParente;
      k.Etat = TypeEtatCours::APoser;
      k.DomaineCours = cDomaineComplet;
      k.DomainePotentiel = cDomaineComplet;
    });
    for (const uint32_t p : AProfesseurs)
      test::TBaseKSTest::CreerDepuisDefauts(b.XiRelationCours(), [&](TypeRelationCours& r) {
        r.NumeroCours = c;
        r.NumeroRessource = p;
        r.NumeroOrdre = 1;
        r.DomaineRelation = cDomaineComplet;
      });
    return c;
  };
  cours(maths, TypeParenteCours::CoursSimple, {s.P});
  cours(physique, TypeParenteCours::CoursSimple, {s.P, q});
  cours(maths, TypeParenteCours::CoursSimple, {s.P});  // the same subject twice
  cours(histoire, TypeParenteCours::CoursPere, {q});  // a father's subject is not taught by itself
  // A son counts where a father does not: this course is what gives q the subject "Maths", while
  // "Histoire", known just through the father above, must not appear.
  cours(maths, TypeParenteCours::CoursFils, {q});
  uint32_t deja = 0;
  // q already has "Physique" before the bulk call, and its course would bring it again. The
  // expected list holds it once, so a subject already linked must not be linked twice.
  dynamic_cast<TServiceProfesseur&>(*s.Service).AjouterMatiere(q, physique, TypeGenreRessource::Professeur, deja, 0);
  const auto matieres = [&](uint32_t AProfesseur) {
    TCardinalDynArray m = b.XiRelationRessourceMatiere()->NumerosMatieresDeRessource(AProfesseur);
    // Sorted because the table's order is not part of what is tested; the expected lists are
    // sorted in the same way.
    std::sort(m.begin(), m.end());
    return m;
  };
  // The room stands between the two teachers on purpose: q comes after it, so q's subjects prove
  // that the call went on past the failure.
  const std::vector<uint32_t> tableau{s.P, s.Salle, q};

  // A second stand with its own base, as the rights are set at construction. Despite
  // OOT_ContinuerSiErreur the missing right is raised, unlike the room's failure below, which is
  // returned.
  StandProfesseurs sans({Droit::ModifierEleve});
  Ptr<IResultat> refus = ResultatLeve([&] {
    sans.Stand.AppelDistant([&] {
      sans.Service->AffecterMatieresEnseigneesPourTableau(std::vector<uint32_t>{sans.P}, O::OOT_ContinuerSiErreur);
    });
  });
  EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get()));

  Ptr<IResultat> resultat;
  s.Stand.AppelDistant(
      [&] { resultat = s.Service->AffecterMatieresEnseigneesPourTableau(tableau, O::OOT_ContinuerSiErreur); });
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());  // the room's element
  // P: "Maths" twice and "Physique". q: "Physique" from the shared course and from the earlier
  // link, "Maths" from the son. The two lists are equal but reached by different ways.
  TCardinalDynArray attenduP{maths, physique}, attenduQ{maths, physique};
  std::sort(attenduP.begin(), attenduP.end());
  std::sort(attenduQ.begin(), attenduQ.end());
  EXPECT_EQ(matieres(s.P), attenduP);
  EXPECT_EQ(matieres(q), attenduQ);
  EXPECT_TRUE(matieres(s.Salle).empty());
}

// The students' and guardians' services, whose own are not written yet:
// every call refused (none is made below).
class TServiceEleveCorrectionEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceEleveCorrectionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceEleveCorrectionEssai() : TObjetInterfacable(true) {}
};
// A class apart from the students' one, because each implements its own interface and is installed
// under it.
class TServiceResponsableCorrectionEssai : public TObjetInterfacable, public TRefusEssai<IServiceResponsable> {
  KS_CLASSE(TServiceResponsableCorrectionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceResponsable)
 public:
  TServiceResponsableCorrectionEssai() : TObjetInterfacable(true) {}
};

// The correction of nameless titles that runs after an older base is read,
// through the real titles' and teachers' services (the server's own work):
// the teacher loses the title, then the title goes.
TEST(ServiceProfesseur, CorrectionDesCivilitesSansNom) {
  // A plain stand with no profile connected: the correction is the server's work and does not
  // depend on a user's rights.
  TStandServicesKS stand;
  TBaseXiKS& b = *stand.Base;
  const Ptr<TServiceEleveCorrectionEssai> eleves = Nouveau<TServiceEleveCorrectionEssai>();
  const Ptr<TServiceResponsableCorrectionEssai> responsables = Nouveau<TServiceResponsableCorrectionEssai>();
  // Both are put in place before the correction is run, so that the services it may ask for are
  // registered by then.
  essai::InstallerServiceEssai<IServiceEleve>(*stand.Proxies, eleves.get());
  essai::InstallerServiceEssai<IServiceResponsable>(*stand.Proxies, responsables.get());
  // One title without a name, to be corrected, and one with a name, which must come through
  // untouched.
  TypeCivilite vide{0, QString()}, m{0, QStringLiteral("M.")};
  const uint32_t sansNom = b.XiCivilite()->CreerArticle(vide), monsieur = b.XiCivilite()->CreerArticle(m);
  const auto professeur = [&](uint32_t ACivilite) {
    TypeRessource r;
    b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Durand");
    r.NumeroCivilite = ACivilite;
    return b.XiRessource()->CreerArticle(r);
  };
  // p holds the nameless title and q the named one; q is the control that shows the correction
  // does not clear titles at large.
  const uint32_t p = professeur(sansNom), q = professeur(monsieur);
  Ptr<TListePatcheursNetBaseKS> liste = TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(
      &b, uint8_t(TypeProduitQuarnSolvane::PQS_KS), TypeVersion{9, 5});
  liste->SetDebogage(false);
  // This correction is called directly and not as part of a full run, so no other correction can
  // account for the changes checked below.
  liste->PatchCivilitesSansNom();
  // The teacher's reference is back to 0, no title. Were the title removed while p still named it,
  // p would point at a row that no longer exists.
  EXPECT_EQ(b.XiRessource()->Lire(p).NumeroCivilite, 0u);
  EXPECT_EQ(b.XiRessource()->Lire(q).NumeroCivilite, monsieur);
  EXPECT_FALSE(b.XiCivilite()->ArticleExiste(sansNom));
  EXPECT_TRUE(b.XiCivilite()->ArticleExiste(monsieur));
}

}  // namespace service_professeur_test
}  // namespace ks
