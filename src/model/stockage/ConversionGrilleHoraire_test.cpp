#include "model/stockage/ConversionGrilleHoraire.h"

#include <gtest/gtest.h>

#include "core/invocation/ProxyServiceInvocable.h"
#include "database/netbase/NetBase.h"
#include "model/tables/TableKS_Cours.h"
#include "model/testing/ConversionGrilleEssai.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace conversiongrille_test {

constexpr uint8_t cLundiASamedi = 126;
constexpr uint8_t cLundiAVendredi = 62;

// A base over a file, its courses' service and placement fakes, and a
// conversion from the old grid (APlacesParHeure x 10 hours, Monday to
// Saturday) to the new one (ANouvellesPlacesParHeure x 10, ANouveauxJours).
struct TStandConversion {
  essai::TStandNetBaseKS Stand;
  TListeProxiesServicesInvocables Proxies;
  Ptr<essai::TServiceCoursConversionEssai> Service = Nouveau<essai::TServiceCoursConversionEssai>();
  Ptr<essai::TPlacementConversionEssai> Placement = Nouveau<essai::TPlacementConversionEssai>();
  std::unique_ptr<TGestionConversionGrilleHoraire> Conversion;

  TStandConversion(int32_t APlacesParHeure, int32_t ANouvellesPlacesParHeure, uint8_t ANouveauxJours) {
    Stand.Base->SetListeProxies(&Proxies);
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCours::IID);
    proxy->SetImplementation(static_cast<IServiceCours*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
    auto* temps = Stand.Base.Temps();
    temps->FPlacesParHeure = APlacesParHeure;
    temps->FHeuresParJour = 10;
    temps->FJoursOuvres.SetValeur(cLundiASamedi);
    Conversion = std::make_unique<TGestionConversionGrilleHoraire>(
        &Stand.NetBase->Gestionnaire(), Stand.Base.Base.get(), ANouvellesPlacesParHeure * 10, 10, ANouveauxJours,
        Placement.get());
    Conversion->AffecterDonneesLues();
    Conversion->AffecterDonneesChoisies();
    // The time parameters of this base have no setters: the new grid by hand.
    temps->FPlacesParHeure = ANouvellesPlacesParHeure;
    InscrireConversionGrille(Stand.Base.Base.get(), Conversion.get());
  }
  ~TStandConversion() {
    RetirerConversionGrille(Stand.Base.Base.get());
    Conversion.reset();
    Stand.Base->SetListeProxies(nullptr);
  }
};

// One place: 20 places a day (2 an hour) to 40 (4 an hour); a day no
// longer worked, the old non-place and a duration too long give false and 0.
TEST(ConversionGrilleHoraire, ConvertirPlace) {
  const struct {
    int32_t NouvellesPlacesParHeure;
    uint8_t Jours;
    int32_t Place, Duree;
    bool Resultat;
    int32_t Nouvelle;
  } cas[] = {
      {4, cLundiASamedi, 25, 1, true, 50},    // Tuesday place 5: 40 + 10
      {4, cLundiASamedi, 25, 30, true, 50},   // 30 + 10 - 1 < 40
      {4, cLundiASamedi, 25, 31, false, 0},   // 31 + 10 - 1 >= 40
      {4, cLundiASamedi, 0, 1, true, 0},
      {4, cLundiASamedi, 119, 1, true, 5 * 40 + 38},
      {4, cLundiAVendredi, 103, 1, false, 0},  // a Saturday
      {4, cLundiAVendredi, 99, 1, true, 4 * 40 + 38},
      {4, cLundiASamedi, 120, 1, false, 0},    // the old non-place (20 x 6)
      {2, 2 + 8, 25, 1, false, 0},             // only Monday and Wednesday: Tuesday is gone
      {2, 2 + 8, 45, 1, true, 25},             // Wednesday place 5 is the second day now
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(c.NouvellesPlacesParHeure).arg(c.Place).arg(c.Duree).toStdString());
    TStandConversion stand(2, c.NouvellesPlacesParHeure, c.Jours);
    EXPECT_EQ(stand.Conversion->NonPlaceAConvertir(), 120);
    int32_t nouvelle = -1;
    EXPECT_EQ(stand.Conversion->ConvertirPlace(c.Place, c.Duree, nouvelle), c.Resultat);
    EXPECT_EQ(nouvelle, c.Nouvelle);
  }
}

// Intervals: a day dropped at either end, an interval wholly on a dropped
// day, and the last place falling on the start of its day when the hour is
// cut otherwise.
TEST(ConversionGrilleHoraire, ConvertirPlaceDebutEtPlaceFin) {
  const struct {
    int32_t PlacesParHeure, NouvellesPlacesParHeure;
    uint8_t Jours;
    int32_t Debut, Fin;
    bool Resultat;
    int32_t NouveauDebut, NouvelleFin;  // as written back
  } cas[] = {
      // Friday place 5 to Saturday place 7, Saturday no longer worked: ends on Friday's last place.
      {2, 2, cLundiAVendredi, 85, 107, true, 85, 99},
      // Wholly on Saturday.
      {2, 2, cLundiAVendredi, 101, 107, false, 101, 107},
      // Monday no longer worked: starts on Tuesday's first place, Tuesday now the first day.
      {2, 2, cLundiASamedi - 2, 3, 25, true, 0, 5},
      // 4 an hour to 2: Monday place 8 to Tuesday's first place ends on Monday's last.
      {4, 2, cLundiASamedi, 8, 40, true, 4, 19},
      // Tuesday's first place alone.
      {4, 2, cLundiASamedi, 40, 40, false, 20, 40},
      // 2 an hour to 4: also ends on Monday's last place.
      {2, 4, cLundiASamedi, 4, 20, true, 8, 39},
      // An end in the day capped at the new last place.
      {2, 2, cLundiASamedi, 0, 19, true, 0, 19},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1>%2 %3-%4").arg(c.PlacesParHeure).arg(c.NouvellesPlacesParHeure).arg(c.Debut).arg(c.Fin).toStdString());
    TStandConversion stand(c.PlacesParHeure, c.NouvellesPlacesParHeure, c.Jours);
    int32_t debut = c.Debut;
    int32_t fin = c.Fin;
    EXPECT_EQ(stand.Conversion->ConvertirPlaceDebutEtPlaceFin(debut, fin), c.Resultat);
    EXPECT_EQ(debut, c.NouveauDebut);
    EXPECT_EQ(fin, c.NouvelleFin);
  }
}

// A stored grid without places an hour (a damaged file) converts nothing.
TEST(ConversionGrilleHoraire, GrilleStockeeSansPlacesParHeure) {
  TStandConversion stand(2, 2, cLundiASamedi);
  stand.Stand.Base.Temps()->FPlacesParHeure = 0;
  stand.Conversion->AffecterDonneesLues();
  stand.Stand.Base.Temps()->FPlacesParHeure = 2;
  int32_t nouvelle = -1;
  EXPECT_FALSE(stand.Conversion->ConvertirPlace(5, 1, nouvelle));
  int32_t debut = 5;
  int32_t fin = 7;
  EXPECT_FALSE(stand.Conversion->ConvertirPlaceDebutEtPlaceFin(debut, fin));
}

TypeDomaine SemainesConversion(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

struct TCoursConversion {
  uint32_t Numero;
  uint32_t Ident;
};

TCoursConversion CoursConversion(TStandConversion& AStand, TypeParenteCours AParente, int32_t ADuree) {
  // Added as it is: the course's references are not the point.
  TXiCours* table = AStand.Stand.Base->XiCours();
  TypeCours c;
  table->InitialiserNouvelArticle(c);
  c.Ident = table->DernierIdent() + 1;
  table->SetDernierIdent(c.Ident);
  c.ParenteCours = AParente;
  c.Duree = ADuree;
  c.Place = 9999;
  c.Etat = TypeEtatCours::EnEchec;
  const uint32_t numero = table->Ajouter(c);
  return {numero, c.Ident};
}

QString EtatCoursConversion(TStandConversion& AStand, uint32_t ANumero) {
  const TypeCours& c = AStand.Stand.Base->XiCours()->Lire(ANumero);
  const char* etats[] = {"EnEchec", "Impose", "TjsPose", "Pose", "APoser", "NonPlacable"};
  return QStringLiteral("%1 @%2 d%3 s%4")
      .arg(QString::fromLatin1(etats[int(c.Etat)]))
      .arg(c.Place)
      .arg(c.Duree)
      .arg(c.DomaineCours.PremiereSemaine());
}

// The courses re-placed from what the readers recorded, at the end of the
// reading: the base marked modified, the tracking off then on, the overlap
// unplaced through the service with the stated arguments, the fathers compacted.
TEST(ConversionGrilleHoraire, FinDeLectureReplaceLesCours) {
  TStandConversion stand(2, 2, cLundiASamedi);
  const int32_t nonPlace = 120;
  const TypeDomaine semaines = SemainesConversion({3, 4});
  const auto a = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);   // overlaps
  const auto b = CoursConversion(stand, TypeParenteCours::CoursFils, 2);     // fits
  const auto c = CoursConversion(stand, TypeParenteCours::CoursSimple, 0);   // no duration
  const auto d = CoursConversion(stand, TypeParenteCours::CoursPere, 2);     // a father
  const auto e = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);   // recorded unplaced
  const auto f = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);   // recorded APoser
  const auto g = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);   // nothing recorded
  stand.Conversion->SetInfosDeReplacement(a.Ident, {50, TypeEtatCours::Pose, semaines});
  stand.Conversion->SetInfosDeReplacement(b.Ident, {60, TypeEtatCours::Impose, semaines});
  stand.Conversion->SetInfosDeReplacement(c.Ident, {70, TypeEtatCours::Impose, semaines});
  stand.Conversion->SetInfosDeReplacement(d.Ident, {80, TypeEtatCours::TjsPose, semaines});
  stand.Conversion->SetInfosDeReplacement(e.Ident, {nonPlace, TypeEtatCours::Pose, semaines});
  stand.Conversion->SetInfosDeReplacement(f.Ident, {90, TypeEtatCours::APoser, semaines});
  stand.Placement->Superpositions[a.Numero] = SemainesConversion({4});
  EXPECT_FALSE(stand.Stand.NetBase->BaseModifiee());

  InvocateurEvenementNetBase(stand.Stand.NetBase->Gestionnaire())
      .Invoquer(stand.Stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);

  EXPECT_TRUE(stand.Stand.NetBase->BaseModifiee());
  EXPECT_EQ(stand.Placement->Suivi, (QStringList{"off", "on"}));
  // Only the placed child and simple courses are evaluated, in the new grid (20 places, 6 days).
  EXPECT_EQ(stand.Placement->Evaluations, (QStringList{QStringLiteral("%1@50/20/6").arg(a.Numero),
                                                       QStringLiteral("%1@60/20/6").arg(b.Numero)}));
  EXPECT_EQ(EtatCoursConversion(stand, a.Numero), "Pose @50 d2 s3");  // the fake service moves nothing
  EXPECT_EQ(EtatCoursConversion(stand, b.Numero), "Impose @60 d2 s3");
  EXPECT_EQ(EtatCoursConversion(stand, c.Numero), "EnEchec @9999 d20 s0");
  EXPECT_EQ(EtatCoursConversion(stand, d.Numero), "TjsPose @120 d2 s3");
  EXPECT_EQ(EtatCoursConversion(stand, e.Numero), "EnEchec @9999 d2 s3");
  EXPECT_EQ(EtatCoursConversion(stand, f.Numero), "EnEchec @9999 d2 s0");
  EXPECT_EQ(EtatCoursConversion(stand, g.Numero), "EnEchec @9999 d2 s0");

  ASSERT_EQ(stand.Service->ModifierPlaceAppels.size(), 1u);
  const auto& appel = stand.Service->ModifierPlaceAppels[0];
  EXPECT_EQ(appel.Cours, a.Numero);
  EXPECT_EQ(appel.Place, nonPlace);
  EXPECT_EQ(appel.Etat, TypeEtatCours::EnEchec);
  EXPECT_EQ(appel.Domaine, cDomaineComplet);
  EXPECT_EQ(appel.DomaineTraitement, cDomaineComplet);
  EXPECT_TRUE(appel.DomaineSelfGenantFixe.EstVide());
  EXPECT_TRUE(appel.ForcerSurBleu && appel.ForcerSurRouge);
  EXPECT_FALSE(appel.PlacementSurJourFerie || appel.Verrouillage || appel.SupprimerHorsFraction);
  ASSERT_EQ(stand.Service->Compactages.size(), 1u);
  EXPECT_EQ(stand.Service->Compactages[0], TCardinalDynArray{d.Numero});
}

// A refusing service is passed over; a running placement leaves the fathers
// alone; a failure of the evaluation still switches the tracking back on.
TEST(ConversionGrilleHoraire, EchecsEtPlacementEnCours) {
  {
    TStandConversion stand(2, 2, cLundiASamedi);
    const auto a = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);
    const auto b = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);
    CoursConversion(stand, TypeParenteCours::CoursPere, 2);
    stand.Conversion->SetInfosDeReplacement(a.Ident, {50, TypeEtatCours::Pose, SemainesConversion({1})});
    stand.Conversion->SetInfosDeReplacement(b.Ident, {51, TypeEtatCours::Pose, SemainesConversion({1})});
    stand.Placement->Superpositions[a.Numero] = SemainesConversion({1});
    stand.Placement->Superpositions[b.Numero] = SemainesConversion({1});
    stand.Service->Refuser = true;
    stand.Placement->EnCours = true;
    EXPECT_NO_THROW(stand.Conversion->FinaliserTraitements());
    EXPECT_EQ(stand.Service->ModifierPlaceAppels.size(), 2u);
    EXPECT_TRUE(stand.Service->Compactages.empty());
    EXPECT_EQ(stand.Placement->Suivi, (QStringList{"off", "on"}));
  }
  {
    TStandConversion stand(2, 2, cLundiASamedi);
    const auto a = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);
    stand.Conversion->SetInfosDeReplacement(a.Ident, {50, TypeEtatCours::Pose, SemainesConversion({1})});
    stand.Placement->Lever = true;
    EXPECT_THROW(stand.Conversion->FinaliserTraitements(), Exception);
    EXPECT_EQ(stand.Placement->Suivi, (QStringList{"off", "on"}));
  }
}

// Not registered on the base: nothing is re-placed. After the base's
// closing notice, the end of a reading no longer reaches it.
TEST(ConversionGrilleHoraire, InscriptionEtFermeture) {
  TStandConversion stand(2, 2, cLundiASamedi);
  const auto a = CoursConversion(stand, TypeParenteCours::CoursSimple, 2);
  stand.Conversion->SetInfosDeReplacement(a.Ident, {50, TypeEtatCours::Pose, SemainesConversion({1})});
  EXPECT_EQ(ConversionGrille(stand.Stand.Base.Base.get()), stand.Conversion.get());
  EXPECT_EQ(RetirerConversionGrille(stand.Stand.Base.Base.get()), stand.Conversion.get());
  EXPECT_EQ(ConversionGrille(stand.Stand.Base.Base.get()), nullptr);
  stand.Conversion->FinaliserTraitements();
  EXPECT_EQ(EtatCoursConversion(stand, a.Numero), "EnEchec @9999 d2 s0");
  stand.Placement->Suivi.clear();
  InscrireConversionGrille(stand.Stand.Base.Base.get(), stand.Conversion.get());

  auto& invocateur = InvocateurEvenementNetBase(stand.Stand.NetBase->Gestionnaire());
  invocateur.Invoquer(stand.Stand.NetBase.get(), TypeEvenementNetBase::evt_AvantFermetureBase);
  invocateur.Invoquer(stand.Stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  EXPECT_TRUE(stand.Placement->Suivi.isEmpty());
  EXPECT_EQ(EtatCoursConversion(stand, a.Numero), "EnEchec @9999 d2 s0");
}

}  // namespace conversiongrille_test
}  // namespace ks
