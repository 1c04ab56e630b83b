// The hour and sequence labels of the grid over a base with its real
// parameter sets: an unchanged label records nothing and announces nothing,
// a change one parameter command and one announcement per call; the
// pairing of start and end flags in bulk; the refusals (right, texts,
// places, arrays) record nothing.
#include "services/timetable/ServicesLibellesGrille.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/TempsGrille.h"
#include "model/testing/ParametresKSEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_libelles_grille_test {
using P = TypePositionPlage;
using test::ClasseLevee;

class TAbonneLibellesEssai : public TObjetInterfacable, public virtual INotifieurModificationParametreBaseLibelle {
  KS_CLASSE(TAbonneLibellesEssai, TObjetInterfacable)
  KS_INTERFACES(INotifieurModificationParametreBaseLibelle)
 public:
  TAbonneLibellesEssai() : TObjetInterfacable(true) {}
  void ApresModificationParametreBaseLibelle() override { ++Notifications; }
  int32_t Notifications = 0;
};

// A base with its real sets, the two services over it, a subscriber of the
// labels' announcement; nobody connected (the server's own work).
struct TStandLibelles {
  test::CoteParametresKS Cote;
  TListeProxiesServicesInvocables Liste;
  Ptr<IServiceLibelleHeure> Heures =
      Supports<IServiceLibelleHeure>(Nouveau<TServiceLibelleHeure>(&Liste, nullptr, Cote.base.get()));
  Ptr<IServiceLibelleSequence> Sequences =
      Supports<IServiceLibelleSequence>(Nouveau<TServiceLibelleSequence>(&Liste, nullptr, Cote.base.get()));
  IParametresLibelleHeureRW& JeuHeures = *Cote.Jeu<IParametresLibelleHeureRW>(TypeParametresKS::pkLibelleHeure);
  IParametresLibelleSequenceRW& JeuSequences =
      *Cote.Jeu<IParametresLibelleSequenceRW>(TypeParametresKS::pkLibelleSequence);
  Ptr<TAbonneLibellesEssai> Abonne = Nouveau<TAbonneLibellesEssai>();

  TStandLibelles() {
    // A grid of 2 places an hour over 10 hours, its labels made (assigned, no command).
    TypeParametresCreationTemps creation;
    creation.PremiereDate = 45362.0;
    creation.PlacesParHeure = 2;
    creation.HeuresParJour = 10;
    Cote.base->InitialiserParametresNouvelleBase(creation);
    Cote.Modifications(TypeParametresKS::pkLibelleHeure).clear();
    Cote.Modifications(TypeParametresKS::pkLibelleSequence).clear();
    Cote.base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifieurModificationParametreBaseLibelle>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
  }
  ~TStandLibelles() { Liste.Vider(); }
  std::size_t Commandes() {
    return Cote.Modifications(TypeParametresKS::pkLibelleHeure).size() +
           Cote.Modifications(TypeParametresKS::pkLibelleSequence).size();
  }
};

// An unchanged label writes nothing; a change writes one command and
// announces it; a bulk change of two places announces once.
TEST(ServicesLibellesGrille, UnLibelleInchangeNEcritRien) {
  TStandLibelles s;
  const QString actuel = s.JeuHeures.GetHoraire(P::H_Debut, 1);
  ASSERT_EQ(ClasseLevee([&] { s.Heures->ModifierHoraire(P::H_Debut, 1, actuel); }), "");
  EXPECT_EQ(s.Commandes(), 0u);
  EXPECT_EQ(s.Abonne->Notifications, 0);

  ASSERT_EQ(ClasseLevee([&] { s.Heures->ModifierHoraire(P::H_Debut, 1, "08h15"); }), "");
  EXPECT_EQ(s.JeuHeures.GetHoraire(P::H_Debut, 1), "08h15");
  EXPECT_EQ(s.Commandes(), 1u);
  EXPECT_EQ(s.Abonne->Notifications, 1);

  ASSERT_EQ(ClasseLevee([&] {
              s.Heures->ModifierTableauHoraire(std::vector<int32_t>{2, 3}, std::vector<QString>{"a", "b"},
                                               std::vector<QString>{"c", "d"});
            }),
            "");
  EXPECT_EQ(s.JeuHeures.GetHoraire(P::H_Debut, 3), "b");
  EXPECT_EQ(s.JeuHeures.GetHoraire(P::H_Fin, 2), "c");
  EXPECT_EQ(s.Commandes(), 5u);
  EXPECT_EQ(s.Abonne->Notifications, 2);

  // Flags announce nothing.
  ASSERT_EQ(ClasseLevee([&] { s.Heures->ModifierVisibleEcranZol(P::H_Fin, 2, !s.JeuHeures.GetVisibleEcranZol(P::H_Fin, 2)); }),
            "");
  EXPECT_EQ(s.Commandes(), 6u);
  EXPECT_EQ(s.Abonne->Notifications, 2);

  // An empty sequence label is stored as "-"; the same again writes nothing.
  ASSERT_EQ(ClasseLevee([&] { s.Sequences->ModifierLibelle(4, ""); }), "");
  EXPECT_EQ(s.JeuSequences.GetHoraire(4), "-");
  const std::size_t apres = s.Commandes();
  ASSERT_EQ(ClasseLevee([&] { s.Sequences->ModifierTableauLibelle(std::vector<int32_t>{4}, std::vector<QString>{"-"}); }),
            "");
  EXPECT_EQ(s.Commandes(), apres);
  EXPECT_EQ(s.Abonne->Notifications, 3);
}

// The refusals: each before anything is set.
TEST(ServicesLibellesGrille, RefusSansRienEcrire) {
  TStandLibelles s;
  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    const char* Refus;
  };
  const Cas cas[] = {
      {"empty hour label", [&] { s.Heures->ModifierHoraire(P::H_Fin, 0, ""); }, "TResultatBaseContexteIncorrect"},
      {"label too long", [&] { s.Sequences->ModifierLibelle(0, QString(256, QLatin1Char('x'))); },
       "TResultatBaseContexteIncorrect"},
      {"place beyond the grid", [&] { s.Heures->ModifierVisibleEcranPlanning(P::H_Debut, 145, true); },
       "TResultatBaseContexteIncorrect"},
      {"sequence beyond the day", [&] { s.Sequences->ModifierVisibleEcranZol(24, true); },
       "TResultatBaseContexteIncorrect"},
      {"arrays of different lengths",
       [&] {
         s.Heures->ModifierTableauHoraire(std::vector<int32_t>{0, 1}, std::vector<QString>{"a", "b"},
                                          std::vector<QString>{"c"});
       },
       "TResultatBaseContexteIncorrect"},
      {"a bad text late in the array",
       [&] {
         s.Heures->ModifierTableauHoraire(std::vector<int32_t>{0, 1}, std::vector<QString>{"a", "b"},
                                          std::vector<QString>{"c", ""});
       },
       "TResultatBaseContexteIncorrect"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(ClasseLevee(c.Appel), QString::fromLatin1(c.Refus));
    EXPECT_EQ(s.Commandes(), 0u);
    EXPECT_EQ(s.Abonne->Notifications, 0);
  }
  // Without the calendars' right.
  s.Cote.gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
  EXPECT_EQ(ClasseLevee([&] { s.Heures->ModifierHoraire(P::H_Fin, 0, "x"); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(ClasseLevee([&] { s.Sequences->ModifierLibelle(0, "x"); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Commandes(), 0u);
  s.Cote.gestion->Accorder(Droit::ModifierCalendriers);
  EXPECT_EQ(ClasseLevee([&] { s.Sequences->ModifierLibelle(0, "x"); }), "");
}

// The flags in bulk: each listed place's start flag; the end flag of the
// place before, from the entry before when place 0 is listed, from the same
// entry otherwise; the first listed place's end and the day's last end left.
TEST(ServicesLibellesGrille, VisibilitesEnMasseAppariees) {
  TStandLibelles s;
  const int32_t derniere = s.Cote.base->ParametresTemps()->GetPlacesParJour() - 1;
  ASSERT_GE(derniere, 6);
  struct Cas {
    const char* Quoi;
    std::vector<int32_t> Places;
    std::vector<bool> Debuts, Fins;
    std::vector<std::pair<int32_t, bool>> DebutsAttendus, FinsAttendues;  // others keep the sentinel
  };
  const std::vector<Cas> cas = {
      {"with place 0", {0, 1, 2}, {true, true, true}, {true, false, true},
       {{0, true}, {1, true}, {2, true}}, {{0, true}, {1, false}}},
      {"without place 0", {3, 4, 5}, {true, true, true}, {true, false, true},
       {{3, true}, {4, true}, {5, true}}, {{3, false}, {4, true}}},
      {"the day's last place", {derniere - 1, derniere}, {true, true}, {true, true},
       {{derniere - 1, true}, {derniere, true}}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A sentinel everywhere: start flags off, end flags on, then the inverse expected where set.
    for (int32_t p = 0; p <= derniere; ++p) {
      s.JeuHeures.SetVisibleEcranZol(P::H_Debut, p, false);
      s.JeuHeures.SetVisibleEcranZol(P::H_Fin, p, p < 3 ? false : true);
    }
    std::vector<bool> debuts = c.Debuts, fins = c.Fins;
    const std::vector<int32_t> places = c.Places;
    // std::vector<bool> has no span: copy into plain arrays.
    std::unique_ptr<bool[]> d(new bool[debuts.size()]), f(new bool[fins.size()]);
    for (std::size_t i = 0; i < debuts.size(); ++i) d[i] = debuts[i];
    for (std::size_t i = 0; i < fins.size(); ++i) f[i] = fins[i];
    ASSERT_EQ(ClasseLevee([&] {
                s.Heures->ModifierTableauVisibleEcranZol(places, std::span<const bool>(d.get(), debuts.size()),
                                                         std::span<const bool>(f.get(), fins.size()));
              }),
              "");
    for (int32_t p = 0; p <= derniere; ++p) {
      bool debut = false, fin = p < 3 ? false : true;
      for (const auto& [place, v] : c.DebutsAttendus)
        if (place == p) debut = v;
      for (const auto& [place, v] : c.FinsAttendues)
        if (place == p) fin = v;
      EXPECT_EQ(s.JeuHeures.GetVisibleEcranZol(P::H_Debut, p), debut) << "start of " << p;
      EXPECT_EQ(s.JeuHeures.GetVisibleEcranZol(P::H_Fin, p), fin) << "end of " << p;
    }
  }
}

}  // namespace services_libelles_grille_test
}  // namespace ks
