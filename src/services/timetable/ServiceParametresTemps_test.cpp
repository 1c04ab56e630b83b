// The time parameters' service: the first date moved by whole weeks renumbers
// every dated row (rows leaving the year dropped, key orders kept), moved
// without a shift drops or resets what was dated; refused input (who asks,
// the date, the shift) and an incoherent result change nothing, the first
// date included; elapsed weeks closed from today's week.
#include "services/timetable/ServiceParametresTemps.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceKS_Cours_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_parametres_temps_test {

using test::TStandServicesKS;
using O = TypeOptionOperationTableau;

TypeDomaine Semaines(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (const int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}
TypeDomaine Intervalle(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  return d;
}

// The course service as the shift's clean-up calls it: an emptied course or
// link deleted in its table, the calls written.
class TServiceCoursDecalageEssai : public TObjetInterfacable, public TRefusEssai<IServiceCours> {
  KS_CLASSE(TServiceCoursDecalageEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  explicit TServiceCoursDecalageEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  QStringList Appels;
  Ptr<IResultat> Supprimer(uint32_t ANumeroCours) override {
    Appels << QStringLiteral("Supprimer %1").arg(ANumeroCours);
    for (const uint32_t r : FBase->XiRelationCours()->IdentsParCours(ANumeroCours))
      FBase->XiRelationCours()->SupprimerArticle(r);
    FBase->XiCours()->SupprimerArticle(ANumeroCours);
    return nullptr;
  }
  void SupprimerRelationCours(uint32_t ANumeroRelationCours, bool) override {
    Appels << QStringLiteral("SupprimerRelationCours %1").arg(ANumeroRelationCours);
    FBase->XiRelationCours()->SupprimerArticle(ANumeroRelationCours);
  }
  // The resets of a year moved without a shift: each call written; the
  // unlocking refuses after unlocking its first course.
  Ptr<IResultat> DeverrouillerTableau(std::span<const uint32_t> ATableauCours, TypeOptionOperationTableau) override {
    Appels << QStringLiteral("DeverrouillerTableau %1").arg(ATableauCours.size());
    TypeCours c = FBase->XiCours()->Lire(ATableauCours[0]);
    c.Etat = TypeEtatCours::Pose;
    FBase->XiCours()->ModifierArticle(ATableauCours[0], c);
    throw Exception(QStringLiteral("déverrouillage refusé"));
  }
  Ptr<IResultat> DepositionnerTableau(std::span<const uint32_t> ATableauCours, bool, const TypeDomaine&, uint32_t,
                                      TCardinalDynArray&, TypeOptionOperationTableau) override {
    Appels << QStringLiteral("DepositionnerTableau %1").arg(ATableauCours.size());
    return nullptr;
  }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCours, const TypeDomaine&, bool, bool, bool,
                                  uint32_t, TypeOptionOperationTableau) override {
    Appels << QStringLiteral("SupprimerTableau %1").arg(ATableauCours.size());
    return nullptr;
  }

 private:
  TBaseXiKS* FBase;
};

// A base with its services (the course service's deletions faked unless
// AServicesReels), its first date Monday 4 September 2023, the server's own
// work unless a user is connected.
struct TStandTemps {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}, true};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TServiceCoursDecalageEssai> Cours = Nouveau<TServiceCoursDecalageEssai>(&B);
  const TDateTime Premiere = EncodeDate(2023, 9, 4);

  uint32_t Maths = 0;

  explicit TStandTemps(bool AServicesReels = false) {
    if (!AServicesReels) essai::InstallerServiceEssai<IServiceCours>(*Stand.Proxies, Cours.get());
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Temps().SetPremiereDate(Premiere);
  }
  TParametresTemps& Temps() { return *dynamic_cast<TParametresTemps*>(B.Parametres(TypeParametresKS::pkTemps)); }
  TServiceParametresTemps& Service() {
    return *dynamic_cast<TServiceParametresTemps*>(Stand.Local<IServiceParametresTemps>().get());
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  QString Decaler(int32_t N) {
    return Appel([&] { Service().ModifierPremiereDate(TDateTime(Premiere + 7.0 * N), N, false, false, false); });
  }

  uint32_t CoursSur(const TypeDomaine& ADomaine) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursSimple;
      c.NumeroMatiere = Maths;
      c.Etat = TypeEtatCours::Pose;
      c.DomaineCours = ADomaine;
      c.DomainePotentiel = ADomaine;
      c.NombreSemaines = ADomaine.NombreSemaines();
      c.Duree = 2;
    });
  }
  uint32_t Eleve() {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("E"); });
  }
  uint32_t Absence(uint32_t AEleve, uint32_t ADebut, uint32_t AFin, int32_t APlaceFin = 3) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiAbsenceEleve(), [&](TypeAbsenceEleve& a) {
      a.NumeroEleve = AEleve;
      a.SemaineDebut = ADebut;
      a.SemaineFin = AFin;
      a.PlaceFin = APlaceFin;
    });
  }
  uint32_t Appel(uint32_t ACours, uint32_t ASemaine) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiAppel(), [&](TypeAppel& a) {
      a.NumeroCours = ACours;
      a.Semaine = ASemaine;
    });
  }
  // "start-end" of an absence, "-" when gone.
  QString TexteAbsence(uint32_t A) {
    if (!B.XiAbsenceEleve()->ArticleExiste(A)) return QStringLiteral("-");
    const TypeAbsenceEleve& a = B.XiAbsenceEleve()->Lire(A);
    return QStringLiteral("%1-%2").arg(a.SemaineDebut).arg(a.SemaineFin);
  }
  int32_t SemaineAppel(uint32_t A) {
    return B.XiAppel()->ArticleExiste(A) ? int32_t(B.XiAppel()->Lire(A).Semaine) : -1;
  }
  // A waiting booking request of a teacher over ASemaines for ACours, with a
  // recipient (a user copy) and the history of an answer: the course's row
  // and one resource row over ASemaines.
  uint32_t Demande(uint32_t ACours, const TypeDomaine& ASemaines) {
    const uint32_t prof = test::TBaseKSTest::CreerDepuisDefauts(
        B.XiRessource(), [](TypeRessource& r) { r.Genre = TypeGenreRessource::Professeur; });
    const uint32_t d = test::TBaseKSTest::CreerDepuisDefauts(B.XiDemandeReservation(), [&](TypeDemandeReservation& r) {
      r.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
      r.NumeroDemandeur = prof;
      r.NumeroCours = ACours;
      r.DomaineDemande = ASemaines;
    });
    const uint32_t copie = Stand.CopieUtilisateur(100 + d);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationDemandeReservationDestinataire(),
                                          [&](TypeRelationDemandeReservationDestinataire& r) {
                                            r.NumeroDemandeReservation = d;
                                            r.Destinataire = TypeAdministre{TypeGenreAdministre::User, copie};
                                          });
    const uint32_t h = test::TBaseKSTest::CreerDepuisDefauts(
        B.XiDemandeReservationHistoriqueCours(), [&](TypeDemandeReservationHistoriqueCours& r) {
          r.NumeroDemande = d;
          r.NumeroMatiere = Maths;
        });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationDemandeReservationHistoriqueCoursRessource(),
                                          [&](TypeRelationDemandeReservationHistoriqueCoursRessource& r) {
                                            r.NumeroDemandeReservationHistoriqueCours = h;
                                            r.NumeroRessource = prof;
                                            r.DomaineRessource = ASemaines;
                                          });
    return d;
  }
  // The rows that hang on request ADemande: recipients, history, its resource rows.
  int LignesDeDemande(uint32_t ADemande) {
    const uint32_t h = B.XiDemandeReservationHistoriqueCours()->NumeroParDemande(ADemande);
    return int(B.XiRelationDemandeReservationDestinataire()
                   ->IdentsParDemandeEtGenres(ADemande, TypeGenresAdministre{TypeGenreAdministre::Grp,
                                                                             TypeGenreAdministre::User})
                   .size()) +
           (h != 0 ? 1 + int(B.XiRelationDemandeReservationHistoriqueCoursRessource()->IdentsParHistoriqueCours(h).size())
                   : 0);
  }
  uint32_t JourFerie(double ADebut, double AFin) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiJourFerie(), [&](TypeJourFerie& j) {
      j.DateDebut = TDateTime(double(Premiere) + ADebut);
      j.DateFin = TDateTime(double(Premiere) + AFin);
    });
  }
};

TEST(ServiceParametresTemps, DecalerDomaineEtClipperDates) {
  EXPECT_EQ(DecalerDomaine(Semaines({1, 2, 3, 10}), 2), Semaines({1, 8}));
  EXPECT_EQ(DecalerDomaine(Semaines({1, 49, 50, 52}), -3), Semaines({4, 52}));
  EXPECT_EQ(DecalerDomaine(Intervalle(1, 52), 60), TypeDomaine());
  // A stored week beyond 52 (a byte from an older file) comes back into the year.
  TypeDomaine ancien;
  ancien.FValeur = int64_t(1) << 54;
  EXPECT_EQ(DecalerDomaine(ancien, 3), Semaines({51}));

  struct Cas {
    double Debut, Fin;
    bool Valide;
    double DebutApres, FinApres;
  };
  const Cas cas[] = {
      {0, 0, true, 0, 0},    {5, 15, true, 10, 15}, {12, 25, true, 12, 20}, {5, 25, true, 10, 20},
      {5, 0, true, 10, 0},   {0, 25, true, 0, 20},  {21, 0, false, 0, 0},   {0, 9, false, 0, 0},
      {15, 12, false, 0, 0}, {5, 8, false, 0, 0},   {25, 30, false, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Debut).arg(c.Fin).toStdString());
    TDateTime debut = c.Debut, fin = c.Fin;
    EXPECT_EQ(ClipperDates(debut, fin, TDateTime(10), TDateTime(20)), c.Valide);
    if (!c.Valide) continue;
    EXPECT_EQ(double(debut), c.DebutApres);
    EXPECT_EQ(double(fin), c.FinApres);
  }
}

// A shift of 2 weeks later: weeks w become w - 2, what leaves the year goes,
// the locked weeks follow, the first date is the new one.
TEST(ServiceParametresTemps, DecalageDeDeuxSemaines) {
  TStandTemps s;
  const uint32_t cours = s.CoursSur(Semaines({1, 2, 3, 10}));
  const uint32_t vide = s.CoursSur(Semaines({1, 2}));
  const uint32_t eleve = s.Eleve();
  const uint32_t a13 = s.Absence(eleve, 1, 3), a12 = s.Absence(eleve, 1, 2), a57 = s.Absence(eleve, 5, 7);
  // Same student and end place, ends 3 and 5: moved in key order, 3 first.
  const uint32_t r2 = s.Appel(cours, 2), r3 = s.Appel(cours, 3), r5 = s.Appel(cours, 5);
  TypeRelationCours lien;
  s.B.XiRelationCours()->InitialiserNouvelArticle(lien);
  lien.NumeroCours = cours;
  lien.NumeroRessource = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRessource(), [](TypeRessource& r) {
    r.Genre = TypeGenreRessource::Salle;
    r.Nom = QStringLiteral("S");
  });
  lien.DomaineRelation = Semaines({2, 10});
  const uint32_t relation = s.B.XiRelationCours()->CreerArticle(lien);
  lien.NumeroRessource = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRessource(), [](TypeRessource& r) {
    r.Genre = TypeGenreRessource::Salle;
    r.Nom = QStringLiteral("S2");
  });
  lien.DomaineRelation = Semaines({1, 2});
  const uint32_t relationVide = s.B.XiRelationCours()->CreerArticle(lien);
  s.Temps().SetDomaineVerrouillage(Intervalle(1, 4));

  ASSERT_EQ(s.Decaler(2), "");
  EXPECT_EQ(double(s.Temps().GetPremiereDate()), double(s.Premiere) + 14);
  EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, Semaines({1, 8}));
  EXPECT_EQ(s.B.XiCours()->Lire(cours).NombreSemaines, 2);
  EXPECT_FALSE(s.B.XiCours()->ArticleExiste(vide));
  EXPECT_EQ(s.TexteAbsence(a13), "1-1");
  EXPECT_EQ(s.TexteAbsence(a12), "-");
  EXPECT_EQ(s.TexteAbsence(a57), "3-5");
  EXPECT_EQ(s.SemaineAppel(r2), -1);
  EXPECT_EQ(s.SemaineAppel(r3), 1);
  EXPECT_EQ(s.SemaineAppel(r5), 3);
  EXPECT_EQ(s.B.XiRelationCours()->Lire(relation).DomaineRelation, Semaines({8}));
  EXPECT_FALSE(s.B.XiRelationCours()->ArticleExiste(relationVide));
  EXPECT_EQ(s.Temps().GetDomaineVerrouillage(), Intervalle(1, 2));
  EXPECT_EQ(s.Cours->Appels, (QStringList{QStringLiteral("SupprimerRelationCours %1").arg(relationVide),
                                          QStringLiteral("Supprimer %1").arg(vide)}));
}

// A shift of 3 weeks earlier: week 50 becomes 53 and goes, week 52 goes;
// absences and roll calls move from the last of their key order to the
// first, so 10 and 13 of one course become 13 and 16 without meeting.
TEST(ServiceParametresTemps, DecalageDeTroisSemainesEnArriere) {
  TStandTemps s;
  const uint32_t cours = s.CoursSur(Semaines({10, 13, 49, 50, 52}));
  const uint32_t eleve = s.Eleve();
  const uint32_t a10 = s.Absence(eleve, 8, 10), a13 = s.Absence(eleve, 12, 13), a50 = s.Absence(eleve, 50, 52);
  const uint32_t r10 = s.Appel(cours, 10), r13 = s.Appel(cours, 13), r50 = s.Appel(cours, 50);

  ASSERT_EQ(s.Decaler(-3), "");
  EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, Semaines({13, 16, 52}));
  EXPECT_EQ(s.TexteAbsence(a10), "11-13");
  EXPECT_EQ(s.TexteAbsence(a13), "15-16");
  EXPECT_EQ(s.TexteAbsence(a50), "-");
  EXPECT_EQ(s.SemaineAppel(r10), 13);
  EXPECT_EQ(s.SemaineAppel(r13), 16);
  EXPECT_EQ(s.SemaineAppel(r50), -1);
}

// A calendar whose periods all end empty goes back to the table's defaults
// but for its ident, label, owner and default flag; one that keeps a week
// keeps its row.
TEST(ServiceParametresTemps, CalendrierVideRemisAuxDefauts) {
  TStandTemps s;
  const uint32_t proprietaire = s.Stand.CopieUtilisateur(5);
  const auto calendrier = [&](const QString& ALibelle, const TypeDomaine& ADomaine) {
    const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrier(), [&](TypeCalendrier& r) {
      r.Libelle = ALibelle;
      r.Proprietaire = proprietaire;
    });
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPeriode(), [&](TypePeriode& p) {
      p.Libelle = QStringLiteral("P");
      p.NumeroCalendrier = c;
      p.Domaine = ADomaine;
      p.Ordre = 1;
    });
    return c;
  };
  const uint32_t vide = calendrier(QStringLiteral("Vide"), Semaines({1, 2}));
  const uint32_t garde = calendrier(QStringLiteral("Garde"), Semaines({2, 3}));
  ASSERT_EQ(s.Decaler(2), "");
  const TypeCalendrier& v = s.B.XiCalendrier()->Lire(vide);
  EXPECT_EQ(v.Libelle, QStringLiteral("Vide"));
  EXPECT_EQ(v.Proprietaire, proprietaire);
  EXPECT_EQ(s.B.XiPeriode()->Lire(s.B.XiPeriode()->IdentsParCalendrier(garde)[0]).Domaine, Semaines({1}));
  EXPECT_TRUE(s.B.XiPeriode()->Lire(s.B.XiPeriode()->IdentsParCalendrier(vide)[0]).Domaine.EstVide());
}

// After a shift the grading periods keep to the new year: one that ends
// before the new first date is deleted (through the periods' service), one
// that starts before it starts on it, an undated one stays undated.
TEST(ServiceParametresTemps, PeriodesDeNotationDansLaNouvelleAnnee) {
  TStandTemps s;
  const double premiere = s.Premiere;
  const auto periode = [&](const char* ALibelle, double ADebut, double AFin) {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = QString::fromLatin1(ALibelle);
      p.DateDebut = ADebut;
      p.DateFin = AFin;
    });
  };
  const uint32_t avant = periode("Avant", premiere + 1, premiere + 6);
  const uint32_t aCheval = periode("A cheval", premiere + 6, premiere + 36);
  const uint32_t sansDates = periode("Sans dates", 0, 0);
  ASSERT_EQ(s.Decaler(2), "");
  EXPECT_FALSE(s.B.XiPeriodeNotation()->ArticleExiste(avant));
  EXPECT_EQ(double(s.B.XiPeriodeNotation()->Lire(aCheval).DateDebut), premiere + 14);
  EXPECT_EQ(double(s.B.XiPeriodeNotation()->Lire(aCheval).DateFin), premiere + 36);
  EXPECT_EQ(double(s.B.XiPeriodeNotation()->Lire(sansDates).DateDebut), 0.0);
}

// Refused input changes nothing: not an administrator, a date that is not a
// Monday or outside the years, a shift that is not the weeks between the two
// dates; and a timetable found incoherent after the shift takes everything
// back, the first date included.
TEST(ServiceParametresTemps, RefusSansRienChanger) {
  struct Cas {
    const char* Quoi;
    bool Utilisateur;
    double Decalage;  // days from the first date
    int32_t N;
    bool Incoherent;
    const char* Leve;
  };
  const Cas cas[] = {
      {"un utilisateur qui n'administre pas", true, 14, 2, false, "TResultatBaseDroitsInsuffisants"},
      {"un mardi", false, 15, 2, false, "TResultatBaseContexteIncorrect"},
      {"un décalage qui n'est pas l'écart", false, 14, 3, false, "TResultatBaseContexteIncorrect"},
      {"hors des années", false, 7 * 52 * 100, 5200, false, "TResultatBaseContexteIncorrect"},
      {"un emploi du temps incohérent", false, 14, 2, true, "TResultatBaseAnnulationTraitementAvecErreur"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandTemps s;
    const uint32_t cours = s.CoursSur(Semaines({3, 10}));
    const uint32_t absence = s.Absence(s.Eleve(), 3, 4);
    s.Temps().SetDomaineVerrouillage(Intervalle(1, 4));
    if (c.Utilisateur) s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({}));
    if (c.Incoherent) s.Service().SetControleCoherence([](uint32_t) { return false; });
    s.Stand.Journaliser(s.B.XiCours(), QStringLiteral("cours"));
    s.Stand.Journaliser(s.B.XiAbsenceEleve(), QStringLiteral("abs"));
    EXPECT_EQ(s.Appel([&] {
                s.Service().ModifierPremiereDate(TDateTime(s.Premiere + c.Decalage), c.N, false, false, false);
              }),
              c.Leve);
    EXPECT_EQ(double(s.Temps().GetPremiereDate()), double(s.Premiere));
    EXPECT_EQ(s.Temps().GetDomaineVerrouillage(), Intervalle(1, 4));
    EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, Semaines({3, 10}));
    EXPECT_EQ(s.TexteAbsence(absence), "3-4");
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// Without a shift: the dated rows go, the locked weeks stay empty, the
// grading calendars' periods are laid from the first date (4 periods: 9
// weeks each) and a calendar without periods is passed over.
TEST(ServiceParametresTemps, SansDecalage) {
  TStandTemps s;
  const uint32_t cours = s.CoursSur(Semaines({3, 10}));
  s.Absence(s.Eleve(), 3, 4);
  s.Appel(cours, 3);
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCalendrierNotation(), [](TypeCalendrierNotation& c) {
    c.Libelle = QStringLiteral("Sans périodes");
  });
  const uint32_t calendrier = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiCalendrierNotation(), [](TypeCalendrierNotation& c) { c.Libelle = QStringLiteral("Quatre"); });
  std::vector<uint32_t> periodes;
  for (int i = 0; i < 4; ++i)
    periodes.push_back(test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = QStringLiteral("P%1").arg(i);
      p.NumeroCalendrierNotation = calendrier;
      p.DateDebut = TDateTime(double(s.Premiere) + 100 - i * 10);  // the key order is by start date: P3 first
      p.DateFin = TDateTime(double(s.Premiere) + 105 - i * 10);
    }));
  s.Temps().SetDomaineVerrouillage(Intervalle(1, 4));
  const TDateTime nouvelle = EncodeDate(2024, 9, 2);
  ASSERT_EQ(s.Appel([&] { s.Service().ModifierPremiereDate(nouvelle, 0, false, false, false); }), "");
  EXPECT_EQ(double(s.Temps().GetPremiereDate()), double(nouvelle));
  EXPECT_TRUE(s.Temps().GetDomaineVerrouillage().EstVide());
  EXPECT_EQ(s.B.XiAbsenceEleve()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiAppel()->NombreArticles(), 0);
  EXPECT_TRUE(s.B.XiCours()->ArticleExiste(cours));
  double debut = nouvelle;
  for (int i = 3; i >= 0; --i) {
    SCOPED_TRACE(i);
    const TypePeriodeNotation& p = s.B.XiPeriodeNotation()->Lire(periodes[size_t(i)]);
    EXPECT_EQ(double(p.DateDebut), debut);
    EXPECT_EQ(double(p.DateFin), debut + 63);
    debut += 64;
  }
}

// Without a shift, on request the timetable is emptied through the course
// service: a neighbour's refusal does not stop the change and takes back
// only what that call did; without the requests the courses are not touched.
TEST(ServiceParametresTemps, SansDecalageLesCoursSurDemande) {
  struct Cas {
    const char* Quoi;
    bool Depositionner, Supprimer;
    QStringList Appels;
  };
  const Cas cas[] = {
      {"rien demandé", false, false, {}},
      {"dépositionner", true, false, {"DeverrouillerTableau 1", "DepositionnerTableau 2"}},
      {"supprimer", false, true, {"SupprimerTableau 2"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandTemps s;
    const uint32_t impose = s.CoursSur(Semaines({3}));
    s.CoursSur(Semaines({4}));
    TypeCours k = s.B.XiCours()->Lire(impose);
    k.Etat = TypeEtatCours::Impose;
    s.B.XiCours()->ModifierArticle(impose, k);
    ASSERT_EQ(s.Appel([&] {
                s.Service().ModifierPremiereDate(EncodeDate(2024, 9, 2), 0, c.Depositionner, c.Supprimer, false);
              }),
              "");
    EXPECT_EQ(s.Cours->Appels, c.Appels);
    EXPECT_EQ(s.B.XiCours()->Lire(impose).Etat, TypeEtatCours::Impose) << "the refused unlocking took back its part";
    EXPECT_EQ(double(s.Temps().GetPremiereDate()), double(EncodeDate(2024, 9, 2)));
  }
}

// The shifts of 2 and -3 weeks through the real services: what leaves the
// year goes through the service that keeps it (holidays cut or deleted by
// theirs, absences and roll calls deleted by theirs, an emptied booking
// request deleted by theirs with its recipients and history, an emptied
// course by the course service with its relations); what stays is
// renumbered in its table, an absence with its counters, a request's
// history with its weeks.
TEST(ServiceParametresTemps, DecalagesParLesServices) {
  {
    SCOPED_TRACE("N = 2");
    TStandTemps s(true);
    const uint32_t cours = s.CoursSur(Semaines({1, 2, 3, 10}));
    const uint32_t vide = s.CoursSur(Semaines({1, 2}));
    const uint32_t eleve = s.Eleve();
    const uint32_t a13 = s.Absence(eleve, 1, 3), a12 = s.Absence(eleve, 1, 2);
    TypeAbsenceEleve compteurs = s.B.XiAbsenceEleve()->Lire(a13);
    compteurs.CompteurLettresEnvoyees = 2;
    compteurs.CompteurSMSEnvoyes = 1;
    s.B.XiAbsenceEleve()->ModifierArticle(a13, compteurs);
    const uint32_t r2 = s.Appel(cours, 2), r5 = s.Appel(cours, 5), rVide = s.Appel(vide, 1);
    const uint32_t videe = s.Demande(cours, Semaines({1, 2})), gardee = s.Demande(cours, Semaines({2, 10}));
    const uint32_t ferieAvant = s.JourFerie(1, 3), ferieACheval = s.JourFerie(10, 20);
    ASSERT_EQ(s.Decaler(2), "");
    EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, Semaines({1, 8}));
    EXPECT_FALSE(s.B.XiCours()->ArticleExiste(vide));
    EXPECT_EQ(s.TexteAbsence(a13), "1-1");
    EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(a13).CompteurLettresEnvoyees, 2);
    EXPECT_EQ(s.B.XiAbsenceEleve()->Lire(a13).CompteurSMSEnvoyes, 1);
    EXPECT_EQ(s.TexteAbsence(a12), "-");
    EXPECT_EQ(s.SemaineAppel(r2), -1);
    EXPECT_EQ(s.SemaineAppel(r5), 3);
    EXPECT_EQ(s.SemaineAppel(rVide), -1);
    EXPECT_FALSE(s.B.XiDemandeReservation()->ArticleExiste(videe));
    EXPECT_EQ(s.LignesDeDemande(videe), 0);
    EXPECT_EQ(s.B.XiDemandeReservation()->Lire(gardee).DomaineDemande, Semaines({8}));
    EXPECT_EQ(s.LignesDeDemande(gardee), 3);
    const uint32_t historique = s.B.XiDemandeReservationHistoriqueCours()->NumeroParDemande(gardee);
    const uint32_t ressource =
        s.B.XiRelationDemandeReservationHistoriqueCoursRessource()->IdentsParHistoriqueCours(historique).front();
    EXPECT_EQ(s.B.XiRelationDemandeReservationHistoriqueCoursRessource()->Lire(ressource).DomaineRessource,
              Semaines({8}));
    EXPECT_FALSE(s.B.XiJourFerie()->ArticleExiste(ferieAvant));
    EXPECT_EQ(double(s.B.XiJourFerie()->Lire(ferieACheval).DateDebut), double(s.Premiere) + 14);
    EXPECT_EQ(double(s.B.XiJourFerie()->Lire(ferieACheval).DateFin), double(s.Premiere) + 20);
  }
  {
    SCOPED_TRACE("N = -3");
    TStandTemps s(true);
    const uint32_t cours = s.CoursSur(Semaines({10, 13, 49, 50, 52}));
    const uint32_t eleve = s.Eleve();
    const uint32_t a10 = s.Absence(eleve, 8, 10), a50 = s.Absence(eleve, 50, 52);
    const uint32_t r10 = s.Appel(cours, 10), r13 = s.Appel(cours, 13), r50 = s.Appel(cours, 50);
    const uint32_t videe = s.Demande(cours, Semaines({50, 52}));
    ASSERT_EQ(s.Decaler(-3), "");
    EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, Semaines({13, 16, 52}));
    EXPECT_EQ(s.TexteAbsence(a10), "11-13");
    EXPECT_EQ(s.TexteAbsence(a50), "-");
    EXPECT_EQ(s.SemaineAppel(r10), 13);
    EXPECT_EQ(s.SemaineAppel(r13), 16);
    EXPECT_EQ(s.SemaineAppel(r50), -1);
    EXPECT_FALSE(s.B.XiDemandeReservation()->ArticleExiste(videe));
    EXPECT_EQ(s.LignesDeDemande(videe), 0);
  }
}

// Without a shift and with every flag, through the real services: the
// booking requests go with their recipients and histories, the absences
// and roll calls through theirs, the courses (a locked one unlocked first)
// through the course service; the first date is the new one, the locked
// weeks empty. A holiday service that refuses (an administrator without the
// calendars' right) takes the whole change back, the first date included.
TEST(ServiceParametresTemps, SansDecalageParLesServices) {
  TStandTemps s(true);
  const uint32_t impose = s.CoursSur(Semaines({3}));
  TypeCours k = s.B.XiCours()->Lire(impose);
  k.Etat = TypeEtatCours::Impose;
  s.B.XiCours()->ModifierArticle(impose, k);
  const uint32_t pose = s.CoursSur(Semaines({4, 5}));
  s.Absence(s.Eleve(), 3, 4);
  s.Appel(pose, 4);
  const uint32_t demande = s.Demande(pose, Semaines({4}));
  s.Temps().SetDomaineVerrouillage(Intervalle(1, 2));
  const TDateTime nouvelle = EncodeDate(2024, 9, 2);
  ASSERT_EQ(s.Appel([&] { s.Service().ModifierPremiereDate(nouvelle, 0, true, true, true); }), "");
  EXPECT_EQ(double(s.Temps().GetPremiereDate()), double(nouvelle));
  EXPECT_TRUE(s.Temps().GetDomaineVerrouillage().EstVide());
  EXPECT_EQ(s.B.XiDemandeReservation()->NombreArticles(), 0);
  EXPECT_EQ(s.LignesDeDemande(demande), 0);
  EXPECT_EQ(s.B.XiDemandeReservationHistoriqueCours()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiAbsenceEleve()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiAppel()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiCours()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiRelationCours()->NombreArticles(), 0);

  TStandTemps t(true);
  const uint32_t ferie = t.JourFerie(400, 401);
  const uint32_t absence = t.Absence(t.Eleve(), 3, 4);
  t.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Admin, TypeEnsembleDroits::De({Droit::ModifierCours}));
  t.Stand.Base.Gestion->Utilisateurs->Administrateurs.insert(7);
  EXPECT_EQ(t.Appel([&] { t.Service().ModifierPremiereDate(nouvelle, 0, false, false, false); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(double(t.Temps().GetPremiereDate()), double(t.Premiere));
  EXPECT_TRUE(t.B.XiJourFerie()->ArticleExiste(ferie));
  EXPECT_EQ(t.TexteAbsence(absence), "3-4");
}

// The elapsed weeks closed from today's week (the clock of the test);
// before the first date nothing; far beyond it, the whole year. With the
// automatic closing, a shift recomputes the locked weeks from today.
TEST(ServiceParametresTemps, ClotureDesSemainesEcoulees) {
  struct Cas {
    const char* Quoi;
    QDate Aujourdhui;
    TypeDomaine Verrouillees;
  };
  const Cas cas[] = {
      {"avant la première date", QDate(2023, 8, 30), TypeDomaine()},
      {"en semaine 1", QDate(2023, 9, 6), TypeDomaine()},
      {"en semaine 5", QDate(2023, 10, 4), Intervalle(1, 4)},
      {"en semaine 60", QDate(2024, 10, 23), Intervalle(1, 52)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandTemps s;
    s.Stand.Base.Horloge.FMaintenant = QDateTime(c.Aujourdhui, QTime(9, 0));
    ASSERT_EQ(s.Appel([&] { s.Service().CloturerLesSemainesEcoulees(); }), "");
    EXPECT_EQ(s.Temps().GetDomaineVerrouillage(), c.Verrouillees);
  }
  TStandTemps s;
  s.Stand.Base.Horloge.FMaintenant = QDateTime(QDate(2023, 10, 4), QTime(9, 0));  // week 5, week 3 after the shift
  s.Temps().SetDomaineVerrouillage(Intervalle(1, 10));
  s.Temps().SetClotureAutomatique(true);
  ASSERT_EQ(s.Decaler(2), "");
  EXPECT_EQ(s.Temps().GetDomaineVerrouillage(), Intervalle(1, 2));
}

}  // namespace service_parametres_temps_test
}  // namespace ks
