// The grading calendars' service, with the real grading periods' service
// behind it: the calendar made with its two halves, the example calendars of
// a new base (also as the stored tables ask for them), the copies and their
// names, owners and deletion.
#include "services/grading/ServiceCalendrierNotation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/parametres/TempsGrille.h"
#include "model/stockage/NetTableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_calendrier_notation_test {
using O = TypeOptionOperationTableau;
using test::ResultatLeve;
using test::TBaseKSTest;
using test::TStandServicesKS;

// Compares the exact class name, so a refusal of a derived class does not match. A null result
// gives false, as the cast of a null pointer is null.
bool EstRefusCalendrier(const char* AClasse, const Ptr<IResultat>& AResultat) {
  const TObject* objet = dynamic_cast<const TObject*>(AResultat.get());
  return objet && objet->ClassName() == QLatin1String(AClasse);
}

// The members depend on their order: B and Service are initialised from Stand, which therefore has
// to be declared first.
struct TStandCalendriers {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceCalendrierNotation> Service = Stand.Local<IServiceCalendrierNotation>();
  double D = 0;  // the first date of the base's year

  // Connects with the one right the service asks for, then reads D, from which the expected dates
  // are counted.
  TStandCalendriers() {
    Connecter({Droit::GererCalendrierNotation});
    D = double(B.ParametresTemps()->PremiereDate());
  }
  // Replaces the rights of the connected profile, so a test can call it again halfway to lose the
  // right it started with.
  void Connecter(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  IServiceCalendrierNotation& S() { return *Service; }
  uint32_t Creer(const QString& ALibelle) {
    uint32_t cree = 0;
    Stand.AppelDistant([&] { S().Creer(ALibelle, cree); });
    return cree;
  }
  // Gives 0 when no calendar bears the label, which the callers can tell from a real number.
  uint32_t CalendrierNomme(const QString& ALibelle) {
    for (const uint32_t n : B.XiCalendrierNotation()->GetNumerosArticles())
      if (B.XiCalendrierNotation()->Lire(n).Libelle == ALibelle) return n;
    return 0;
  }
  // "<label>[<start - D>..<end - D>]#<colour hex>(<abbreviation>)" of the
  // calendar's periods, in the calendar's order (0: those outside any calendar).
  QString Periodes(uint32_t ACalendrier) {
    QStringList l;
    for (const uint32_t q : B.XiPeriodeNotation()->IdentsParCalendrierNotation(ACalendrier)) {
      const TypePeriodeNotation p = B.XiPeriodeNotation()->Lire(q);
      // Periods outside any calendar have dates of 0 here; subtracting D would print them as -D.
      // In a calendar, a start of D + 182 prints as 182.
      const double decalage = ACalendrier != 0 ? D : 0;
      // Chained arg() calls fill the lowest marker left, so the arguments must follow the marker
      // order. A label containing "%2" would be taken for a marker; the labels used here have
      // none.
      l << QStringLiteral("%1[%2..%3]#%4(%5)")
               .arg(p.Libelle)
               .arg(double(p.DateDebut) - decalage)
               .arg(double(p.DateFin) - decalage)
               .arg(uint32_t(p.Couleur), 0, 16)
               .arg(p.Abrev);
    }
    return l.join(' ');
  }
};

TEST(ServiceCalendrierNotation, CreerDonneDeuxMoities) {
  TStandCalendriers t;
  const uint32_t c = t.Creer(QStringLiteral("L3"));
  EXPECT_EQ(t.B.XiCalendrierNotation()->Lire(c).Libelle, "L3");
  // Both bounds are included: 0 to 181 and 182 to 363 are 182 days each, 364 in all, with no gap
  // or overlap.
  EXPECT_EQ(t.Periodes(c), "L3#1[0..181]#ace3f5() L3#2[182..363]#cef5ac()");
  // Without the right: refused, nothing made.
  t.Connecter({Droit::CreerAppreciation});
  // The counts below are those left by the first creation, one calendar and its two halves, so a
  // refused call that had written a row would show.
  uint32_t cree = 0;
  EXPECT_TRUE(EstRefusCalendrier("TResultatBaseDroitsInsuffisants", ResultatLeve([&] {
    t.Stand.AppelDistant([&] { t.S().Creer(QStringLiteral("M1"), cree); });
  })));
  EXPECT_EQ(t.B.XiCalendrierNotation()->NombreArticles(), 1);
  EXPECT_EQ(t.B.XiPeriodeNotation()->NombreArticles(), 2);
}

// The example calendars of a new base, here as the stored tables ask for them
// when a base is made (its initial articles), through the real services.
TEST(ServiceCalendrierNotation, CalendriersExemplesDUneNouvelleBase) {
  TStandCalendriers t;
  t.Stand.AppelDistant([&] { TGestionnaireArticlesInitiauxPeriodeNotation(&t.B).CreerArticlesInitiaux(true); });
  // Four calendars of two semesters and one of three terms make 11 periods; the three outside any
  // calendar bring the total to 14. Semesters last 140 then 133 days and terms 91 days each, so
  // each calendar ends on day 272.
  const struct {
    const char* Calendrier;
    const char* Periodes;
  } attendus[] = {
      {"Semestriel 1ere année", "Semestre 1[0..139]#ace3f5(S1) Semestre 2[140..272]#cef5ac(S2)"},
      {"Semestriel 2ème année", "Semestre 3[0..139]#ace3f5(S3) Semestre 4[140..272]#cef5ac(S4)"},
      {"Semestriel 3ème année", "Semestre 5[0..139]#ace3f5(S5) Semestre 6[140..272]#cef5ac(S6)"},
      {"Semestriel 4ème année", "Semestre 7[0..139]#ace3f5(S7) Semestre 8[140..272]#cef5ac(S8)"},
      {"Trimestriel",
       "Trimestre 1[0..90]#ace3f5(T1) Trimestre 2[91..181]#cef5ac(T2) Trimestre 3[182..272]#d0acf5(T3)"},
  };
  EXPECT_EQ(t.B.XiCalendrierNotation()->NombreArticles(), 5);
  EXPECT_EQ(t.B.XiPeriodeNotation()->NombreArticles(), 14);
  for (const auto& a : attendus) {
    // The labels hold accented letters in plain char literals, hence the explicit UTF-8 conversion
    // before comparing.
    const uint32_t c = t.CalendrierNomme(QString::fromUtf8(a.Calendrier));
    ASSERT_NE(c, 0u) << a.Calendrier;
    EXPECT_EQ(t.Periodes(c), QString::fromUtf8(a.Periodes)) << a.Calendrier;
  }
  // The colour is read from the first loose period instead of being written out. The next check
  // thus shows that the three share one colour, not which one it is.
  const uint32_t gris = uint32_t(t.B.XiPeriodeNotation()->Lire(t.B.XiPeriodeNotation()->IdentsParCalendrierNotation(0)[0]).Couleur);
  EXPECT_EQ(t.Periodes(0), QStringLiteral("Examens[0..0]#%1() Partiel 1[0..0]#%1() Partiel 2[0..0]#%1()").arg(gris, 0, 16));
}

// Copies: free names of at most 30 characters, the periods copied under
// copy names of their own with their dates and colours.
TEST(ServiceCalendrierNotation, DupliquerNommeLesCopies) {
  TStandCalendriers t;
  t.Stand.AppelDistant([&] { t.S().CreerArticlesExemples(); });
  const uint32_t trimestriel = t.CalendrierNomme(QStringLiteral("Trimestriel"));
  TCardinalDynArray copies1, copies2;
  // Two separate calls on the same source: the second finds the first copy's name taken and has to
  // move on to "(2)".
  t.Stand.AppelDistant([&] {
    t.S().DupliquerTableau(TCardinalDynArray{trimestriel}, copies1, O::OOT_AnnulerSiErreur);
    t.S().DupliquerTableau(TCardinalDynArray{trimestriel}, copies2, O::OOT_AnnulerSiErreur);
  });
  ASSERT_EQ(copies1.size(), 1u);
  ASSERT_EQ(copies2.size(), 1u);
  EXPECT_EQ(t.B.XiCalendrierNotation()->Lire(copies1[0]).Libelle, "Trimestriel - Copie");
  EXPECT_EQ(t.B.XiCalendrierNotation()->Lire(copies2[0]).Libelle, "Trimestriel - Copie  (2)");
  // The originals have the abbreviations T1 to T3; the copies have none, hence the empty brackets.
  EXPECT_EQ(t.Periodes(copies1[0]),
            "Trimestre 1 - Copie[0..90]#ace3f5() Trimestre 2 - Copie[91..181]#cef5ac() "
            "Trimestre 3 - Copie[182..272]#d0acf5()");
  // Period names are numbered as well, since "Trimestre 1 - Copie" was taken by the first copy.
  EXPECT_EQ(t.Periodes(copies2[0]),
            "Trimestre 1 - Copie  (2)[0..90]#ace3f5() Trimestre 2 - Copie  (2)[91..181]#cef5ac() "
            "Trimestre 3 - Copie  (2)[182..272]#d0acf5()");

  // A label of 30 characters keeps its first 21, then 17.
  const QString long30 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  const uint32_t c = t.Creer(long30);
  TCardinalDynArray copies;
  // The calendar is listed twice on purpose: the list is not reduced to distinct numbers, so it
  // gives two copies. " - Copie" takes 8 characters, and 21 + 8 = 29; " - Copie  (2)" takes 13,
  // and 17 + 13 = 30, exactly the limit.
  t.Stand.AppelDistant([&] { t.S().DupliquerTableau(TCardinalDynArray{c, c}, copies, O::OOT_AnnulerSiErreur); });
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(t.B.XiCalendrierNotation()->Lire(copies[0]).Libelle, "ABCDEFGHIJKLMNOPQRSTU - Copie");
  EXPECT_EQ(t.B.XiCalendrierNotation()->Lire(copies[1]).Libelle, "ABCDEFGHIJKLMNOPQ - Copie  (2)");
}

TEST(ServiceCalendrierNotation, ProprietaireDesCalendriersEtDeLeursPeriodes) {
  TStandCalendriers t;
  const uint32_t u = t.Stand.CopieUtilisateur(3);
  const uint32_t c = t.Creer(QStringLiteral("A"));
  // The calendar's owner first, then one owner per period; a calendar fresh from Creer has two
  // periods, so three numbers are expected.
  const auto proprietaires = [&] {
    QStringList l{QString::number(t.B.XiCalendrierNotation()->Proprietaire(c))};
    for (const uint32_t q : t.B.XiPeriodeNotation()->IdentsParCalendrierNotation(c))
      l << QString::number(t.B.XiPeriodeNotation()->Proprietaire(q));
    return l.join(' ');
  };
  t.Stand.AppelDistant([&] { t.S().ModifierProprioCalendriers(TCardinalDynArray{c}, u, O::OOT_AnnulerSiErreur); });
  // A single arg() fills all three markers, as they have the same number.
  EXPECT_EQ(proprietaires(), QStringLiteral("%1 %1 %1").arg(u));
  // An owner of 0 takes the calendar and its periods away from the user again.
  t.Stand.AppelDistant([&] { t.S().ModifierProprioCalendriers(TCardinalDynArray{c}, 0, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(proprietaires(), "0 0 0");
}

// A calendar a class uses is not deleted: the whole call stops at it, or it
// is a failure and the others go.
TEST(ServiceCalendrierNotation, SupprimerUnCalendrierUtilise) {
  for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreur}) {
    // A new base for each option, so that the deletions of one pass cannot affect the next.
    TStandCalendriers t;
    const uint32_t utilise = t.Creer(QStringLiteral("Utilise")), libre = t.Creer(QStringLiteral("Libre"));
    TypeRessource r;
    t.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = "C1";
    // The calendar counts as used once a class is assigned to it, so the test needs a real class
    // row and the assignment made by the periods' service.
    const uint32_t classe = t.B.XiRessource()->CreerArticle(r);
    t.Stand.AppelDistant([&] {
      t.Stand.Local<IServicePeriodeNotation>()->AffecterCalendrierAuxRessources(TCardinalDynArray{classe}, utilise,
                                                                               O::OOT_AnnulerSiErreur);
    });
    Ptr<IResultat> resultat;
    // When the call raises, leve holds the result carried by the exception and resultat stays
    // null; when it returns, it is the other way round. The choice of bulk below follows from
    // this.
    const Ptr<IResultat> leve = ResultatLeve([&] {
      t.Stand.AppelDistant([&] { resultat = t.S().Supprimer(TCardinalDynArray{utilise, libre}, option); });
    });
    EXPECT_TRUE(t.B.XiCalendrierNotation()->ArticleExiste(utilise));
    EXPECT_EQ(t.B.XiPeriodeNotation()->IdentsParCalendrierNotation(utilise).size(), 2u);
    const Ptr<IResultat> bulk = option == O::OOT_AnnulerSiErreur ? leve : resultat;
    ASSERT_NE(bulk, nullptr);
    ASSERT_GT(bulk->NbResultats(), 0);
    EXPECT_TRUE(EstRefusCalendrier("TResultatBaseSuppressionElementImpossible", bulk->GetResultats()[0]));
    // The used calendar comes first in the list. Under OOT_AnnulerSiErreur the call stops there
    // and the free one stays with its periods; under OOT_ContinuerSiErreur the loop goes on and
    // deletes both.
    EXPECT_EQ(t.B.XiCalendrierNotation()->ArticleExiste(libre), option == O::OOT_AnnulerSiErreur);
    EXPECT_EQ(t.B.XiPeriodeNotation()->IdentsParCalendrierNotation(libre).empty(), option != O::OOT_AnnulerSiErreur);
  }
}

}  // namespace service_calendrier_notation_test
}  // namespace ks
