// The checks of the roll calls, calendars, booking requests and their course
// histories, unavailabilities, orals, course protections, cancelled weeks
// of resources and family memberships: what each finds and what each
// corrects, the period service faked with its calls recorded.
#include "model/verification/VerificationsEmploiDuTemps.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/testing/ServiceKS_Periode_Refus.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/verification/VerificateurBaseKS.h"

namespace ks {
namespace verifications_emploi_du_temps_test {

// The period service: Creer makes the row (or raises when Refuser).
class TServicePeriodeVerifEssai : public TObjetInterfacable, public TRefusEssai<IServicePeriode> {
  // Stands in for the period service during the calendar correction. Each call adds one line to
  // Appels before anything else happens, then either raises or writes a real period row, so a test
  // can check both what was asked and what reached the base.
  KS_CLASSE(TServicePeriodeVerifEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePeriode)
 public:
  explicit TServicePeriodeVerifEssai(TBaseXiKS& ABase) : TObjetInterfacable(true), FBase(ABase) {}
  // Refused calls are listed too, because the line is added before Refuser is looked at; a test
  // that wants only later calls has to clear the list.
  QStringList Appels;
  bool Refuser = false;
  void Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrier, const TypeDomaine& ADomaine,
             const uint32_t& AOrdre, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("%1 calendrier %2 semaines %3..%4 ordre %5")
                  .arg(ALibelle)
                  .arg(ANumeroCalendrier)
                  .arg(ADomaine.PremiereSemaine())
                  .arg(ADomaine.DerniereSemaine())
                  .arg(AOrdre);
    // Raised before the row is made, so a refusal leaves the period table and ANumeroCree as they
    // were.
    if (Refuser) throw Exception(QStringLiteral("période refusée"));
    TypePeriode p{.Libelle = ALibelle, .NumeroCalendrier = ANumeroCalendrier, .Domaine = ADomaine, .Ordre = AOrdre};
    // The row goes straight into the table and its number returns through the out parameter, as a
    // caller of the interface expects.
    ANumeroCree = FBase.XiPeriode()->CreerArticle(p);
  }

 private:
  TBaseXiKS& FBase;
};

// Gives every test a base with three courses, a verifier over that base and the fake period
// service reachable through the base's proxy list. Tests write rows with Brut, run one table's
// checks with Verifier, then read the report or the rows. The order of the members matters, since
// they are destroyed from the last to the first.
class VerificationsEmploiDuTempsKS : public ::testing::Test {
 protected:
  VerificationsEmploiDuTempsKS() {
    Verificateur = NouveauDetenu<TVerificateurBaseKS>(&*B, false, uint8_t(0));
    Periodes = Nouveau<TServicePeriodeVerifEssai>(*B);
    // The proxy is registered under the interface's IID, which is how code that asks the list for
    // IServicePeriode arrives at the fake rather than at a real service.
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePeriode::IID);
    // The object has several bases, so the cast selects its IServicePeriode part. Periodes keeps
    // the concrete type, which gives the tests access to Appels and Refuser.
    proxy->SetImplementation(static_cast<IServicePeriode*>(Periodes.get()));
    Proxies.AjouterProxy(proxy.get());
    B->SetListeProxies(&Proxies);
    // Read from the base's own time parameters, so the expected places in the tests follow its
    // grid instead of a fixed number.
    NonPlace = B->ParametresTemps()->GetNonPlace();
    // One course of each kind the checks tell apart: a father, a child and a plain course. The
    // last two take place in week 3 alone, which makes them single-week courses for the checks on
    // orals.
    Pere = B.Cours([](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursPere;
      c.Duree = 1;
    });
    Fils = B.Cours([](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursFils;
      c.Duree = 1;
      c.DomaineCours = test::SemainesRequetes({3});
    });
    Simple = B.Cours([](TypeCours& c) {
      c.Duree = 1;
      c.DomaineCours = test::SemainesRequetes({3});
    });
  }
  // Proxies is declared after B and is therefore destroyed before it. Detaching the list here,
  // while both still exist, keeps the base from holding a pointer to a dead list.
  ~VerificationsEmploiDuTempsKS() override { B->SetListeProxies(nullptr); }

  // Runs the specific checks of one table and returns their report, empty when nothing was found.
  // "Oral" becomes "TVerificateurOral". With AOptions at 0 the checks only report; with
  // cOptionVerifCorriger they also correct. The automatic flag is added in both cases.
  QString Verifier(const char* ATable, uint8_t AOptions) {
    const QString nom = QStringLiteral("TVerificateur") + QString::fromLatin1(ATable);
    // A null error means that the checks had nothing to say, hence the empty string below.
    const Ptr<IErreur> e = Verificateur->VerificateurNomme(nom)->VerifierSpecifiques(
        CreerOptionsVerification(AOptions | cOptionVerifAutomatique).get(), {});
    return e ? e->GetMessage() : QString();
  }

  // A row written as a damaged file would hold it (references unchecked), with an ident of its own.
  template <class X, class T>
  uint32_t Brut(X* ATable, T ARecord) {
    // The counter moves before it is used, so the first row asks for 500001 and no two rows of a
    // test share an ident, even across tables. ARecord is a copy: the caller can change one field
    // of its own record and pass it again.
    ARecord.Ident = ++FIdentBrut;
    return ATable->Ajouter(ARecord);
  }

  // Declared first so that it is destroyed last, after the verifier, the proxy list and the fake
  // service, which holds a reference to it.
  test::TBaseRequetesTest B;
  uint32_t FIdentBrut = 500000;
  Detenu<TVerificateurBaseKS> Verificateur;
  TListeProxiesServicesInvocables Proxies;
  Ptr<TServicePeriodeVerifEssai> Periodes;
  int32_t NonPlace = 0;
  // Numbers of the courses made in the constructor; each test has a fresh fixture, so they can be
  // damaged freely.
  uint32_t Pere = 0, Fils = 0, Simple = 0;
};

// Fixes which row checks each table has and in what order they are registered. A missing, extra or
// swapped check changes the list of class names and fails, with the table's name in the message.
TEST_F(VerificationsEmploiDuTempsKS, LesVerificationsDansLOrdre) {
  const std::map<QString, QStringList> attendu{
      {"TVerificateurAppel", {"TVerificateurNumeroCours"}},
      {"TVerificateurCalendrier", {"TVerificateurCalendrierAuMoinsUnePeriode"}},
      {"TVerificateurDemandeReservation", {"TVerificateurDemandeReservationNumeroHistorique"}},
      {"TVerificateurDemandeReservationHistoriqueCours", {"TVerificateurDemandeReservationHistoriqueCoursPlace"}},
      {"TVerificateurDisponibiliteCours", {"TVerificateurPlacesEtDomaineCours"}},
      {"TVerificateurDisponibiliteRessource", {"TVerificateurPlacesEtDomaineRessource"}},
      {"TVerificateurOral", {"TVerificateurOralMonoSemaine", "TVerificateurOralCourSimple"}},
      {"TVerificateurProtectionCours", {"TVerificateurParenteCoursDeProtectionCours"}},
      {"TVerificateurRelationAnnulationCoursRessource", {"TVerificateurRelationAnnulationCoursRessourceDomaine"}},
      {"TVerificateurRelationFamille", {"TVerificateurCoursPere", "TVerificateurCoherenceGenreFamille"}},
  };
  for (const auto& [table, noms] : attendu) {
    TVerificateurTableKS* v = Verificateur->VerificateurNomme(table);
    QStringList trouves;
    // Only the checks that work row by row are listed here; this loop does not look at those
    // registered for a whole table.
    for (int32_t i = 0; i < v->NombreVerificationsArticles(); ++i) trouves << v->VerificationArticle(i)->ClassName();
    EXPECT_EQ(trouves, noms) << table.toStdString();
  }
}

// Roll calls on a father, protections on a child: deleted; the others stay.
TEST_F(VerificationsEmploiDuTempsKS, AppelsEtProtectionsSupprimes) {
  // The same record serves for both roll calls; only the course changes between the two, so the
  // course alone explains the different outcome.
  TypeAppel a{.NumeroCours = Pere, .Semaine = 3};
  const uint32_t appelPere = Brut(B->XiAppel(), a);
  a.NumeroCours = Simple;
  const uint32_t appelSimple = Brut(B->XiAppel(), a);
  auto protection = [&](uint32_t ACours) {
    TypeProtectionCours p{.NumeroCours = ACours};
    return Brut(B->XiProtectionCours(), p);
  };
  // The two tables have opposite rules: a roll call is refused on the father, while a protection
  // is refused on the child and accepted on the father.
  const uint32_t protectionFils = protection(Fils);
  const uint32_t protectionPere = protection(Pere);
  // An entry reads check, table, row number, then text, closed by "¤". Comparing the whole report,
  // and not a part of it, also proves that the call on the plain course is not reported.
  EXPECT_EQ(Verifier("Appel", 0), QStringLiteral("TVerificateurNumeroCours>TXiAppel>%1> pas d'appels sur les cours pères¤")
                                      .arg(appelPere));
  EXPECT_EQ(Verifier("ProtectionCours", 0),
            QStringLiteral("TVerificateurParenteCoursDeProtectionCours>TXiProtectionCours>%1> NumeroCours est cours fils¤")
                .arg(protectionFils));
  // The reports of the correcting runs are ignored; what counts is which rows remain afterwards.
  Verifier("Appel", cOptionVerifCorriger);
  Verifier("ProtectionCours", cOptionVerifCorriger);
  EXPECT_FALSE(B->XiAppel()->ArticleExiste(appelPere));
  EXPECT_TRUE(B->XiAppel()->ArticleExiste(appelSimple));
  EXPECT_FALSE(B->XiProtectionCours()->ArticleExiste(protectionFils));
  EXPECT_TRUE(B->XiProtectionCours()->ArticleExiste(protectionPere));
}

// A calendar without any period gets one covering the whole year, made through the period service.
// The test runs the check four times: report only, correction refused, correction accepted, then a
// last look that must find nothing.
TEST_F(VerificationsEmploiDuTempsKS, UnCalendrierSansPeriodeRecoitLAnneeComplete) {
  TypeCalendrier calendrier;
  B->XiCalendrier()->InitialiserNouvelArticle(calendrier);
  calendrier.Libelle = "Avec";
  const uint32_t avec = Brut(B->XiCalendrier(), calendrier);
  // This period is what keeps the first calendar out of the report, which names only the second
  // one.
  TypePeriode p{.Libelle = "S1", .NumeroCalendrier = avec, .Domaine = test::SemainesDeA(1, 20), .Ordre = 1};
  Brut(B->XiPeriode(), p);
  calendrier.Libelle = "Sans";
  const uint32_t sans = Brut(B->XiCalendrier(), calendrier);
  const QString rapport = Verifier("Calendrier", 0);
  // QString::arg replaces every occurrence of the marker, so the single argument fills both the
  // row number and the number inside the text.
  EXPECT_EQ(rapport, QStringLiteral("TVerificateurCalendrierAuMoinsUnePeriode>TXiCalendrier>%1> Le calendrier n°%1 n'a "
                                    "aucune période.¤")
                         .arg(sans));
  // The service refusing: reported by the engine, nothing made.
  Periodes->Refuser = true;
  EXPECT_TRUE(Verifier("Calendrier", cOptionVerifCorriger).contains("période refusée"));
  EXPECT_TRUE(B->XiPeriode()->IdentsParCalendrier(sans).empty());
  Periodes->Refuser = false;
  // The refused attempt was recorded as well; without this the comparison below would see two
  // calls.
  Periodes->Appels.clear();
  // A fault that has been corrected is still reported by the run that corrects it, with the same
  // text as in the run that only reports.
  EXPECT_EQ(Verifier("Calendrier", cOptionVerifCorriger), rapport);
  // Labelled with the text of the resource string, not its name.
  EXPECT_EQ(Periodes->Appels, QStringList{QStringLiteral("Année complète calendrier %1 semaines 1..52 ordre 1").arg(sans)});
  ASSERT_EQ(B->XiPeriode()->IdentsParCalendrier(sans).size(), 1u);
  // With its new period the calendar passes, so running the correction again would not add a
  // second one.
  EXPECT_EQ(Verifier("Calendrier", 0), QString());
}

// The request's state against its course history: reported only.
TEST_F(VerificationsEmploiDuTempsKS, LesDemandesEtLeurHistorique) {
  // State 0 must have no history, states 1 and 3 must have one, and state 4 is accepted with or
  // without. State 2 appears only with a history, which is accepted. An empty message means that
  // no report is expected.
  const struct {
    uint8_t Etat;
    bool AvecHistorique;
    const char* Message;
  } cas[] = {
      {0, false, ""},
      {0, true, "Demande en attente avec un historique cours affecté"},
      {1, false, "Demande Annulée/Validée/Refusée sans historique cours affecté"},
      {2, true, ""},
      {3, false, "Demande Annulée/Validée/Refusée sans historique cours affecté"},
      {3, true, ""},
      {4, false, ""},
      {4, true, ""},
  };
  for (const auto& c : cas) {
    // Gives each case its own number in a failure message: state 3 with a history shows as 3 * 2 +
    // 1 = 7, without one as 6.
    SCOPED_TRACE(int(c.Etat) * 2 + c.AvecHistorique);
    TypeDemandeReservation brute;
    B->XiDemandeReservation()->InitialiserNouvelArticle(brute);
    brute.EtatDemande = TypeEtatDemandeReservation(c.Etat);
    const uint32_t demande = Brut(B->XiDemandeReservation(), brute);
    uint32_t historique = 0;
    if (c.AvecHistorique) {
      TypeDemandeReservationHistoriqueCours h{.NumeroDemande = demande, .Place = NonPlace};
      historique = Brut(B->XiDemandeReservationHistoriqueCours(), h);
    }
    // Correction is asked for on purpose: the request must still exist with its state unchanged,
    // which shows that this check has no repair of its own.
    const QString rapport = Verifier("DemandeReservation", cOptionVerifCorriger);
    // *c.Message is the zero terminator when the text is empty, so the test reads "the report is
    // empty exactly when no message is expected".
    EXPECT_EQ(rapport.isEmpty(), !*c.Message) << rapport.toStdString();
    if (*c.Message) EXPECT_TRUE(rapport.contains(QString::fromUtf8(c.Message))) << rapport.toStdString();
    EXPECT_TRUE(B->XiDemandeReservation()->ArticleExiste(demande));
    EXPECT_EQ(uint8_t(B->XiDemandeReservation()->Lire(demande).EtatDemande), c.Etat);
    // Both rows go before the next case, the history ahead of the request it refers to. A leftover
    // faulty request would appear in the following reports.
    if (historique) B->XiDemandeReservationHistoriqueCours()->SupprimerArticle(historique);
    B->XiDemandeReservation()->SupprimerArticle(demande);
  }
}

// A place above NonPlace is the only fault here. NonPlace itself and the negative place -1 are
// both accepted, and the correction must leave them alone.
TEST_F(VerificationsEmploiDuTempsKS, LaPlaceDUnHistoriqueDeDemande) {
  TypeDemandeReservation d;
  B->XiDemandeReservation()->InitialiserNouvelArticle(d);
  const uint32_t demande = Brut(B->XiDemandeReservation(), d);
  std::vector<uint32_t> historiques;
  for (int32_t place : {NonPlace + 1, NonPlace, -1}) {
    TypeDemandeReservationHistoriqueCours h{.NumeroDemande = demande, .Place = place};
    historiques.push_back(Brut(B->XiDemandeReservationHistoriqueCours(), h));
  }
  // Three rows but one message: the count proves that neither of the two boundary rows was caught.
  EXPECT_EQ(Verifier("DemandeReservationHistoriqueCours", 0).count("Une place plus grande que NONPLACE"), 1);
  Verifier("DemandeReservationHistoriqueCours", cOptionVerifCorriger);
  // The excess place is brought down to NonPlace itself, not to the last place of the grid as it
  // is for unavailabilities.
  EXPECT_EQ(B->XiDemandeReservationHistoriqueCours()->Lire(historiques[0]).Place, NonPlace);
  EXPECT_EQ(B->XiDemandeReservationHistoriqueCours()->Lire(historiques[2]).Place, -1);
}

// The places and weeks of an unavailability, of a course and of a resource.
TEST_F(VerificationsEmploiDuTempsKS, LesPlacesDesIndisponibilites) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, "Durand");
  // The highest place an unavailability can cover, since NonPlace is already outside the grid.
  const int32_t derniere = NonPlace - 1;
  // Each case gives the places and week bits before and after correction. An end at NonPlace drops
  // to the last place; a start and end both beyond it land there together; start 8 with end 4
  // becomes 4 and 4, the end being kept; week bits 0x7 lose bit 0 and become 0x6.
  const struct {
    int32_t Debut, Fin;
    uint64_t Domaine;
    bool Erreur;
    int32_t DebutFinal, FinFinale;
    uint64_t DomaineFinal;
  } cas[] = {
      {0, derniere, 0x6, false, 0, derniere, 0x6},
      {5, 5, 0x6, false, 5, 5, 0x6},
      {5, NonPlace, 0x6, true, 5, derniere, 0x6},
      {NonPlace + 4, NonPlace + 3, 0x6, true, derniere, derniere, 0x6},
      {8, 4, 0x6, true, 4, 4, 0x6},
      {0, 3, 0x7, true, 0, 3, 0x6},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.Debut) + " " + std::to_string(c.Fin));
    // The same values go into a course row and a resource row, because both tables must apply the
    // same limits and arrive at the same result.
    TypeDisponibiliteCours dc{.NumeroCours = Simple, .PlaceDebut = c.Debut, .PlaceFin = c.Fin};
    dc.DomaineDisponibilite.FValeur = int64_t(c.Domaine);
    const uint32_t n = Brut(B->XiDisponibiliteCours(), dc);
    TypeDisponibiliteRessource dr{.NumeroRessource = prof, .PlaceDebut = c.Debut, .PlaceFin = c.Fin};
    dr.DomaineDisponibilite.FValeur = int64_t(c.Domaine);
    const uint32_t m = Brut(B->XiDisponibiliteRessource(), dr);
    // The text speaks of the end place whatever is wrong, so the last case, where only the week
    // bits are at fault, expects it as well.
    EXPECT_EQ(Verifier("DisponibiliteCours", 0),
              c.Erreur ? QStringLiteral("TVerificateurPlacesEtDomaineCours>TXiDisponibiliteCours>%1> Problème de place "
                                        "de fin avec indispo cours n° %1¤")
                             .arg(n)
                       : QString());
    EXPECT_EQ(Verifier("DisponibiliteRessource", 0).contains(
                  QStringLiteral("Problème de place de fin avec indispo ressource n° %1").arg(m)),
              c.Erreur);
    Verifier("DisponibiliteCours", cOptionVerifCorriger);
    Verifier("DisponibiliteRessource", cOptionVerifCorriger);
    const auto& cours = B->XiDisponibiliteCours()->Lire(n);
    const auto& ressource = B->XiDisponibiliteRessource()->Lire(m);
    EXPECT_EQ(cours.PlaceDebut, c.DebutFinal);
    EXPECT_EQ(cours.PlaceFin, c.FinFinale);
    EXPECT_EQ(cours.DomaineDisponibilite.Valeur(), c.DomaineFinal);
    EXPECT_EQ(ressource.PlaceDebut, c.DebutFinal);
    EXPECT_EQ(ressource.PlaceFin, c.FinFinale);
    EXPECT_EQ(ressource.DomaineDisponibilite.Valeur(), c.DomaineFinal);
    // The course report is compared as a whole, so a row left by one case would spoil the next.
    B->XiDisponibiliteCours()->SupprimerArticle(n);
    B->XiDisponibiliteRessource()->SupprimerArticle(m);
  }
}

// Orals: reported only, never deleted, even on a course that does not exist.
TEST_F(VerificationsEmploiDuTempsKS, LesOrauxRapportesSeulement) {
  // The only course of this test with two weeks; being a plain course, it should fail the
  // single-week check alone.
  const uint32_t deuxSemaines = B.Cours([](TypeCours& c) {
    c.Duree = 1;
    c.DomaineCours = test::SemainesRequetes({3, 4});
  });
  auto oral = [&](uint32_t ACours) {
    TypeOral o{.NumeroCours = ACours};
    return Brut(B->XiOral(), o);
  };
  const uint32_t bon = oral(Simple);
  const uint32_t surDeux = oral(deuxSemaines);
  const uint32_t surFils = oral(Fils);
  const uint32_t perdu = oral(9999);
  const QString rapport = Verifier("Oral", cOptionVerifCorriger);
  // Looks for one check's entry about one given oral, so that a message about another row cannot
  // satisfy the expectation.
  auto a = [&](const char* AVerif, uint32_t AOral, const char* AMessage) {
    return rapport.contains(QStringLiteral("%1>TXiOral>%2> %3").arg(AVerif).arg(AOral).arg(QString::fromUtf8(AMessage)));
  };
  // The row number between its two ">" appears in no entry, whichever check might have written it.
  EXPECT_FALSE(rapport.contains(QStringLiteral(">%1>").arg(bon))) << rapport.toStdString();
  EXPECT_TRUE(a("TVerificateurOralMonoSemaine", surDeux, "Un oral sur un cours à plusieurs semaines"));
  EXPECT_TRUE(a("TVerificateurOralCourSimple", surFils, "Un oral sur un cours fils ou pere"));
  // The child course takes place in week 3 alone, so only its kind is at fault and the single-week
  // check must stay silent.
  EXPECT_FALSE(rapport.contains(QStringLiteral("TVerificateurOralMonoSemaine>TXiOral>%1>").arg(surFils)));
  // An oral whose course cannot be found fails both checks, since it is neither on a single week
  // nor on a plain course.
  EXPECT_TRUE(a("TVerificateurOralMonoSemaine", perdu, "Un oral sur un cours à plusieurs semaines"));
  EXPECT_TRUE(a("TVerificateurOralCourSimple", perdu, "Un oral sur un cours fils ou pere"));
  // The run above asked for correction, and still all four rows must be there.
  for (uint32_t n : {bon, surDeux, surFils, perdu}) EXPECT_TRUE(B->XiOral()->ArticleExiste(n));
}

// A resource's cancelled weeks must lie within those of the course cancellation they belong to.
// Weeks 3 to 4 fit inside 3 to 6 and stay; weeks 5 to 9 go beyond it and are reported.
TEST_F(VerificationsEmploiDuTempsKS, LesSemainesAnnuleesDUneRessource) {
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, "Durand");
  TypeAnnulationCours a;
  B->XiAnnulationCours()->InitialiserNouvelArticle(a);
  a.NumeroCours = Simple;
  a.DomaineAnnulation = test::SemainesDeA(3, 6);
  const uint32_t annulation = Brut(B->XiAnnulationCours(), a);
  TypeRelationAnnulationCoursRessource dedans{.NumeroAnnulationCours = annulation, .NumeroRessource = prof,
                                              .NumeroOrdre = 1, .DomaineRelation = test::SemainesDeA(3, 4)};
  const uint32_t bon = Brut(B->XiRelationAnnulationCoursRessource(), dedans);
  // Copied from the good row, so that apart from its order number only the weeks differ.
  TypeRelationAnnulationCoursRessource dehors = dedans;
  dehors.NumeroOrdre = 2;
  dehors.DomaineRelation = test::SemainesDeA(5, 9);
  const uint32_t large = Brut(B->XiRelationAnnulationCoursRessource(), dehors);
  EXPECT_EQ(Verifier("RelationAnnulationCoursRessource", 0),
            QStringLiteral("TVerificateurRelationAnnulationCoursRessourceDomaine>TXiRelationAnnulationCoursRessource>%1> "
                           "Domaine AnnulationCoursRessource plus grand que le domaine AnnulationCours¤")
                .arg(large));
  Verifier("RelationAnnulationCoursRessource", cOptionVerifCorriger);
  // The correction keeps the weeks common to both: 5 to 9 and 3 to 6 share 5 and 6. The row is
  // reduced, not deleted.
  EXPECT_EQ(B->XiRelationAnnulationCoursRessource()->Lire(large).DomaineRelation, test::SemainesDeA(5, 6));
  EXPECT_EQ(B->XiRelationAnnulationCoursRessource()->Lire(bon).DomaineRelation, test::SemainesDeA(3, 4));
}

// Family memberships: on a father course, of a kind the family lacks, on an
// element its kind's table does not hold: deleted.
TEST_F(VerificationsEmploiDuTempsKS, LesAppartenancesAUneFamille) {
  // The family accepts courses and rooms only, which is what makes the subject membership below
  // wrong.
  TypeFamille f{.Genres = {TypeGenreFamilles::GF_Cours, TypeGenreFamilles::GF_Salles}, .Nom = "Cours et salles"};
  const uint32_t famille = Brut(B->XiFamille(), f);
  auto membre = [&](TypeGenreFamilles AGenre, uint32_t AElement) {
    TypeRelationFamille r{.NumeroElement = AElement, .GenreFamille = AGenre, .NumeroFamille = famille};
    return Brut(B->XiRelationFamille(), r);
  };
  const uint32_t surFils = membre(TypeGenreFamilles::GF_Cours, Fils);
  const uint32_t surPere = membre(TypeGenreFamilles::GF_Cours, Pere);
  // Subjects are not among the family's kinds, so this row is wrong whatever element 1 may be.
  const uint32_t matiere = membre(TypeGenreFamilles::GF_Matieres, 1);
  // Here the kind is accepted but no course has this number; the check reports it with the same
  // text as a wrong kind.
  const uint32_t perdu = membre(TypeGenreFamilles::GF_Cours, 9999);
  const QString rapport = Verifier("RelationFamille", 0);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurCoursPere>TXiRelationFamille>%1> Problème avec une relation "
                                              "famille sur un cours père")
                                   .arg(surPere)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de genre avec la relation famille n°%1").arg(matiere)));
  EXPECT_TRUE(rapport.contains(QStringLiteral("Problème de genre avec la relation famille n°%1").arg(perdu)));
  // A child course may belong to a family; it has the right kind and an existing element, so
  // neither check may name it.
  EXPECT_FALSE(rapport.contains(QStringLiteral(">%1>").arg(surFils)));
  Verifier("RelationFamille", cOptionVerifCorriger);
  EXPECT_TRUE(B->XiRelationFamille()->ArticleExiste(surFils));
  for (uint32_t n : {surPere, matiere, perdu}) EXPECT_FALSE(B->XiRelationFamille()->ArticleExiste(n));
}

}  // namespace verifications_emploi_du_temps_test
}  // namespace ks
