// The resources' service: availabilities (rooms clipped to
// their group, groups keeping what their rooms need, the bulk order and
// counters, a class's copied onto its TDs), the default unavailabilities,
// and names, codes, headcounts, calendars and identifiers. Each refused call
// leaves the base as it was.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Partition_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceParametresIndispoParDefaut.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {
namespace service_ressource_dispo_test {
using G = TypeGenreRessource;
using O = TypeOptionOperationTableau;
using RMI = TypeResultatModificationDisponibilite;
using GD = TypeGenreDisponibilite;
using test::Semaines;
using test::TStandServicesKS;

// One availability row as "genre:debut-fin:semaines".
QString TexteDispo(const TypeDisponibiliteRessource& ADispo) {
  // A kind other than GRVoeu prints as I, so an unavailability on places 2 to 4 reads "I:2-4:"
  // followed by its weeks. The row's number and resource are left out, which lets a test compare
  // rows without knowing in what order they were made.
  return QStringLiteral("%1:%2-%3:%4")
      .arg(ADispo.Genre == GD::GRVoeu ? "V" : "I")
      .arg(ADispo.PlaceDebut)
      .arg(ADispo.PlaceFin)
      .arg(ADispo.DomaineDisponibilite.ToString());
}

// A planning base with its services, a user with the resources' rights,
// the availabilities and resources journalled.
struct TStandDispo {
  // Declared before B, because members are initialised in declaration order and B binds to the
  // base this one holds.
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  // Places in one day, 0 until the constructor has read the grid. Multiplying it by a day number
  // gives that day's first place in the week.
  int32_t ParJour = 0;

  TStandDispo() {
    // A user number other than 0 matters here: SalleProtegeeContreAppelant answers false at once
    // for user 0, and no room would then count as protected.
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::ModifierProf, Droit::ModifierDiplome, Droit::ModifierTD, Droit::CreerTD,
                                Droit::ModifierSalle}));
    ParJour = B.ParametresTemps()->GetPlacesParJour();
    // Writes to these two tables land in Stand.Journal. Tests clear it, make a call and take an
    // empty journal as proof that the call wrote nothing to either table.
    Stand.Journaliser(B.XiDisponibiliteRessource(), QStringLiteral("dispo"));
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
  }
  // The reference outlives the temporary pointer it comes from, so it holds good only as long as
  // the stand keeps the service. Successive calls must reach the same object: a test sets a switch
  // through one call and reads a counter through another.
  TServiceRessource& Service() { return *dynamic_cast<TServiceRessource*>(Stand.Local<IServiceRessource>().get()); }
  // Gives the class name of what the call raised, or an empty string when nothing was raised. A
  // refusal that is returned as a result instead of raised does not show here.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Writes the row straight into the table, past the service and its rights. That is why tests can
  // make classes although the profile above holds no right to create them.
  uint32_t Ressource(G AGenre, const QString& ANom, int32_t ANombreSalles = 0) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    // A count of 0 keeps what InitialiserArticle set. A count above 1 makes the room a group in
    // the eyes of the service, which tests NombreSalles > 1.
    if (ANombreSalles) r.NombreSalles = ANombreSalles;
    r.EffectifSaisi = 0;
    return B.XiRessource()->CreerArticle(r);
  }
  // The container goes on side 1 and the component on side 2. Both must exist already, since their
  // names are read and copied into the relation; a later rename therefore has to update the
  // relation too, which NomsEtCodes checks.
  void Composer(G AGenre, uint32_t AConteneur, G AGenreComposante, uint32_t AComposante) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = AGenre;
      r.NumeroRessource1 = AConteneur;
      r.NomRessource1 = B.XiRessource()->Lire(AConteneur).Nom;
      r.GenreRessource2 = AGenreComposante;
      r.NumeroRessource2 = AComposante;
      r.NomRessource2 = B.XiRessource()->Lire(AComposante).Nom;
    });
  }
  // A room of a new group of two rooms (the other one second).
  std::pair<uint32_t, uint32_t> SalleDeGroupe() {
    // The count of 2 makes this one the group, while the 1 of the other two makes them single
    // rooms, which a bulk addition takes after everything else. The pair returned is the group,
    // then one of its rooms.
    const uint32_t groupe = Ressource(G::Salle, "Groupe", 2);
    const uint32_t salle = Ressource(G::Salle, "Salle", 1), autre = Ressource(G::Salle, "Autre", 1);
    Composer(G::Salle, groupe, G::Salle, salle);
    Composer(G::Salle, groupe, G::Salle, autre);
    return {groupe, salle};
  }
  uint32_t Partition(uint32_t AClasse, const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom;
      p.NumeroClasse = AClasse;
    });
  }
  // A part needs three rows: the resource, its link to the partition, and its relation with the
  // class as container. AClasse should be the class that owns APartition, as nothing here compares
  // them.
  uint32_t Partie(uint32_t AClasse, uint32_t APartition, const QString& ANom, G AGenre = G::TD) {
    const uint32_t partie = Ressource(AGenre, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = partie;
      l.NumeroPartition = APartition;
    });
    Composer(G::Classe, AClasse, AGenre, partie);
    return partie;
  }
  // Lays a row down as given, without rights, clipping to a group or removal of locked weeks, so
  // that a test can start from the state it wants. ADebut and AFin count from the start of the
  // week, not of the day.
  void Dispo(uint32_t ARessource, GD AGenre, int32_t ADebut, int32_t AFin, const TypeDomaine& ASemaines) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = AGenre;
      d.NumeroRessource = ARessource;
      d.PlaceDebut = ADebut;
      d.PlaceFin = AFin;
      d.DomaineDisponibilite = ASemaines;
    });
  }
  QStringList Dispos(uint32_t ARessource) {
    QStringList lignes;
    for (const uint32_t l : B.XiDisponibiliteRessource()->IdentsParRessource(ARessource))
      lignes << TexteDispo(B.XiDisponibiliteRessource()->Lire(l));
    // The order is that of the text, not of the places: unavailabilities (I) come before wishes
    // (V), and "I:10-" would come before "I:2-". Expected lists must be written in that order.
    lignes.sort();
    return lignes;
  }
  // Days count from 0 and places from the start of the day, unlike in Dispo. The state stays at
  // RMI_Erreur when the call raises, and ALeve, if given, then receives the class raised.
  RMI Ajouter(uint32_t ARessource, GD AGenre, const TypeDomaine& ASemaines, int32_t AJour1, int32_t AJour2,
              int32_t APlace1, int32_t APlace2, QString* ALeve = nullptr) {
    RMI etat = RMI::RMI_Erreur;
    const QString leve = Appel(
        [&] { Service().AjouterUneDisponibilite(ARessource, AGenre, ASemaines, AJour1, AJour2, APlace1, APlace2, etat); });
    if (ALeve) *ALeve = leve;
    return etat;
  }
  // What the call raises is dropped, so a refused removal shows only as RMI_Erreur.
  RMI Enlever(uint32_t ARessource, GD AGenre, const TypeDomaine& ASemaines, int32_t AJour1, int32_t AJour2,
              int32_t APlace1, int32_t APlace2) {
    RMI etat = RMI::RMI_Erreur;
    Appel([&] { Service().EnleverUneDisponibilite(ARessource, AGenre, ASemaines, AJour1, AJour2, APlace1, APlace2, etat); });
    return etat;
  }
};

// In these lists a negative number closes a range opened by the number before it: {1, -9, 12, -52}
// is weeks 1 to 9 and 12 to 52.
QString SemainesTexte(std::initializer_list<int32_t> ASemaines) { return Semaines(ASemaines).ToString(); }

// Additions: the locked weeks left out, one row for one day or whole days,
// one per day otherwise; a room of a group clipped to the group's rows.
TEST(ServiceRessourceDisponibilites, Ajouts) {
  {
    SCOPED_TRACE("enseignant, lundi places 2 a 4, hors semaines 10 et 11");
    TStandDispo s;
    const uint32_t prof = s.Ressource(G::Professeur, "P");
    // On day 0 the places of the day and of the week are the same, hence 2-4 in the row. The gap
    // in the weeks does not split it: one row carries both ranges of weeks.
    EXPECT_EQ(s.Ajouter(prof, GD::GRDisponibilite, Semaines({1, -9, 12, -52}), 0, 0, 2, 4), RMI::RMI_OK);
    EXPECT_EQ(s.Dispos(prof), QStringList{"I:2-4:" + SemainesTexte({1, -9, 12, -52})});
    // Two days, the same places: one row per day.
    EXPECT_EQ(s.Ajouter(prof, GD::GRVoeu, Semaines({1}), 1, 2, 0, 1), RMI::RMI_OK);
    // The unavailability above plus two wishes. Places 0 to 1 are not a whole day, so days 1 and 2
    // give two intervals, starting at ParJour and at 2 * ParJour; joined into one, they would also
    // cover the rest of day 1.
    EXPECT_EQ(s.Dispos(prof).size(), 3);
  }
  // One row of the group, then what a room of that group gets when it asks for places 2 to 4 of
  // day 0 on all weeks. An empty Attendu means no row at all.
  struct Cas {
    const char* Quoi;
    int32_t GroupeDebut, GroupeFin;
    std::initializer_list<int32_t> GroupeSemaines;
    QString Attendu;
    RMI Etat;
  };
  // The room gets the larger start and the smaller end: against a group row on 3 to 4, the request
  // 2 to 4 becomes 3 to 4 and is partial. A row on 2 to 5 covers the request, so it is done in
  // full, but with weeks 1 to 20 alone it covers the places and not the weeks, hence partial
  // again. A row on 20 to 21 does not meet the request: nothing is written, and the outcome is
  // still partial, not an error.
  const Cas cas[] = {
      {"groupe sur 3 a 4", 3, 4, {1, -52}, "I:3-4:" + SemainesTexte({1, -52}), RMI::RMI_Partielle},
      {"groupe sur 2 a 5", 2, 5, {1, -52}, "I:2-4:" + SemainesTexte({1, -52}), RMI::RMI_OK},
      {"groupe sur 2 a 5, semaines 1 a 20", 2, 5, {1, -20}, "I:2-4:" + SemainesTexte({1, -20}), RMI::RMI_Partielle},
      {"groupe ailleurs", 20, 21, {1, -52}, "", RMI::RMI_Partielle},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A new base for each case, since a group row left by one case would widen what the room may
    // take in the next.
    TStandDispo s;
    const auto groupeEtSalle = s.SalleDeGroupe();
  const uint32_t groupe = groupeEtSalle.first, salle = groupeEtSalle.second;
    // The group's row must be there before the room's request, which is cut to the rows the group
    // has at that moment.
    s.Dispo(groupe, GD::GRDisponibilite, c.GroupeDebut, c.GroupeFin, Semaines(c.GroupeSemaines));
    EXPECT_EQ(s.Ajouter(salle, GD::GRDisponibilite, cDomaineComplet, 0, 0, 2, 4), c.Etat);
    // An empty text has to become an empty list: a list holding one empty string has size 1 and
    // would not equal it.
    EXPECT_EQ(s.Dispos(salle), c.Attendu.isEmpty() ? QStringList() : QStringList{c.Attendu});
    // A wish is not clipped.
    EXPECT_EQ(s.Ajouter(salle, GD::GRVoeu, Semaines({40}), 3, 3, 6, 7), RMI::RMI_OK);
  }
}

// Removals: done in full is RMI_OK (a removal is counted); a room group keeps,
// place by place, the weeks on which one of its rooms is unavailable.
TEST(ServiceRessourceDisponibilites, Retraits) {
  TStandDispo s;
  const auto groupeEtSalle = s.SalleDeGroupe();
  const uint32_t groupe = groupeEtSalle.first, salle = groupeEtSalle.second;
  s.Dispo(groupe, GD::GRDisponibilite, 0, 9, cDomaineComplet);
  // The room's need lies inside the group's row both in places and in weeks, so the removal below
  // has something to give up and something to keep.
  s.Dispo(salle, GD::GRDisponibilite, 2, 4, Semaines({3, -4}));
  // The request is walked as three runs of places that keep the same weeks: 0 to 1 keep none, 2 to
  // 4 keep weeks 3 and 4, 5 to 9 keep none. The outer runs go entirely and the middle one loses
  // its other weeks; one run that keeps something is enough for RMI_Partielle.
  EXPECT_EQ(s.Enlever(groupe, GD::GRDisponibilite, cDomaineComplet, 0, 0, 0, 9), RMI::RMI_Partielle);
  EXPECT_EQ(s.Dispos(groupe), QStringList{"I:2-4:" + SemainesTexte({3, -4})});
  // Nothing the rooms need: removed in full.
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  s.Dispo(prof, GD::GRDisponibilite, 0, 9, cDomaineComplet);
  // A teacher has no rooms to protect, so the removal takes the plain path. Week 5 leaves the
  // row's weeks and its places stay as they were, giving one row on weeks 1 to 4 and 6 to 52.
  EXPECT_EQ(s.Enlever(prof, GD::GRDisponibilite, Semaines({5}), 0, 0, 0, 9), RMI::RMI_OK);
  EXPECT_EQ(s.Dispos(prof), QStringList{"I:0-9:" + SemainesTexte({1, -4, 6, -52})});
}

// The bulk forms: a room group before its room when adding (so the room
// takes what its group just took), counters of the three outcomes, a room
// protected against the caller counted and left as it was.
TEST(ServiceRessourceDisponibilites, Tableaux) {
  TStandDispo s;
  const auto groupeEtSalle = s.SalleDeGroupe();
  const uint32_t groupe = groupeEtSalle.first, salle = groupeEtSalle.second;
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  const uint32_t fermee = s.Ressource(G::Salle, "Fermee");
  s.Stand.CopieUtilisateur(7);
  // The owner has to be someone other than the connected user 7 for the room to be protected
  // against the caller.
  const uint32_t proprio = s.Stand.CopieUtilisateur(30);
  // The outcome of this call is not looked at here; if the protection were not set, the count of
  // protected rooms below would be 0 instead of 1.
  s.Appel([&] { s.Service().ModifierAccesLimite(fermee, TypeProtectionAcces::AccesProtege, proprio); });
  // Started at -1 so that the 0 expected for the partial count can only come from the call, which
  // resets all three counters before it works.
  int32_t total = -1, partiel = -1, proteges = -1;
  Ptr<IResultat> resultat;
  EXPECT_EQ(s.Appel([&] {
    // The room stands before its group in the array on purpose. Taken in that order it would find
    // no row of the group, get nothing and count as partial; the service moves single rooms to the
    // end, so the group's row is there first.
    resultat = s.Service().AjouterUneDisponibiliteAuTableau(std::vector<uint32_t>{salle, fermee, groupe, prof},
                                                             GD::GRDisponibilite, cDomaineComplet, 0, 0, 2, 4, total,
                                                             partiel, proteges, O::OOT_ContinuerSiErreur);
  }),
            "");
  // The group, the teacher and the room. The room counts as done in full because the row its group
  // has just taken covers the whole request.
  EXPECT_EQ(total, 3);
  EXPECT_EQ(partiel, 0);
  EXPECT_EQ(proteges, 1);
  ASSERT_TRUE(resultat);
  // The protected room is in error although nothing was raised: its refusal comes back as a
  // result, which the bulk operation records before going on with the others.
  EXPECT_EQ(Supports<IResultatOperationTableau>(resultat)->NumerosEnErreur(), (TCardinalDynArray{fermee}));
  EXPECT_EQ(s.Dispos(salle), QStringList{"I:2-4:" + SemainesTexte({1, -52})});
  EXPECT_TRUE(s.Dispos(fermee).isEmpty());
  // Removed: the room first, then its group, both in full.
  EXPECT_EQ(s.Appel([&] {
    // Again the array is in the unhelpful order. A group handled first would keep places 2 to 4
    // for its room and count as partial; removal puts room groups last, when the room no longer
    // needs them.
    s.Service().EnleverUneDisponibiliteDuTableau(std::vector<uint32_t>{groupe, salle}, GD::GRDisponibilite,
                                                 cDomaineComplet, 0, 0, 2, 4, total, partiel, proteges,
                                                 O::OOT_AnnulerSiErreur);
  }),
            "");
  // The counters start again at each call: 2 here, not added to the 3 of the addition.
  EXPECT_EQ(total, 2);
  EXPECT_TRUE(s.Dispos(groupe).isEmpty());
  EXPECT_TRUE(s.Dispos(salle).isEmpty());
}

// A bulk call ends in the very result, refusals, counters, rows (numbers
// and idents too) and table writes whether it reads every element's rows
// before its first write or takes the elements in turn: each case played on
// twin bases, one each way. Where the two could differ (a resource twice, a
// room cut to its group's rows, a group keeping what its rooms need, one
// row per day) the call takes the elements in turn.
TEST(ServiceRessourceDisponibilites, TableauxEnDeuxTempsCommeEnTour) {
  // Both twins are built by the same sequence of writes, so equal row numbers and idents can be
  // expected of them. A step added here must stay deterministic.
  struct Base {
    TStandDispo S;
    // Absent is a number that no resource bears, used to make the checks raise in the middle of an
    // array.
    uint32_t P1 = 0, P2 = 0, P3 = 0, Groupe = 0, Salle = 0, Fermee = 0, Absent = 9999;
    Base() {
      P1 = S.Ressource(G::Professeur, "P1");
      P2 = S.Ressource(G::Professeur, "P2");
      P3 = S.Ressource(G::Professeur, "P3");
      std::tie(Groupe, Salle) = S.SalleDeGroupe();
      Fermee = S.Ressource(G::Salle, "Fermee");
      S.Stand.CopieUtilisateur(7);
      const uint32_t proprio = S.Stand.CopieUtilisateur(30);
      S.Appel([&] { S.Service().ModifierAccesLimite(Fermee, TypeProtectionAcces::AccesProtege, proprio); });
      // First place of day 2, the day on which most cases play.
      const int32_t jour = 2 * S.ParJour;
      // P2: a wish the day covers, an unavailability the day touches, a
      // wish of another day; a hole among the rows' numbers.
      S.Dispo(P2, GD::GRVoeu, jour + 1, jour + 3, Semaines({1, -10}));
      // Starts on the first place of day 3, directly after the last place of day 2, so a request
      // for the whole of day 2 touches it without overlapping it.
      S.Dispo(P2, GD::GRDisponibilite, jour + S.ParJour, jour + S.ParJour + 1, cDomaineComplet);
      // The row that is deleted below. Others are written before and after it, which puts the hole
      // in the midst of the numbers and not at their end.
      S.Dispo(P1, GD::GRDisponibilite, 0, 1, Semaines({3}));
      S.Dispo(P2, GD::GRVoeu, 0, 2, Semaines({1, -52}));
      S.Dispo(P3, GD::GRDisponibilite, jour, jour + 2, Semaines({5, -8}));
      // The group's row covers part of day 2, and the room's lies within it on weeks 1 to 30. A
      // request for the whole day is thus cut for the room, and a removal from the group has weeks
      // to keep.
      S.Dispo(Groupe, GD::GRDisponibilite, jour + 2, jour + 5, cDomaineComplet);
      S.Dispo(Salle, GD::GRDisponibilite, jour + 3, jour + 4, Semaines({1, -30}));
      TXiDisponibiliteRessource& dispos = *S.B.XiDisponibiliteRessource();
      EXPECT_EQ(S.Appel([&] { dispos.SupprimerArticle(dispos.IdentsParRessource(P1).front()); }), "");
      // The journal is compared between the twins, so it must hold the writes of the bulk call and
      // not those of this setup.
      S.Stand.Journal.clear();
    }
    // "number:ident:resource:row" of every row, in number order.
    QStringList Lignes() {
      // Number and ident are included, unlike in Dispos: two ways that end in the same rows but
      // create them in another order would differ here.
      QStringList l;
      TXiDisponibiliteRessource& dispos = *S.B.XiDisponibiliteRessource();
      for (const uint32_t n : dispos.Numeros()) {
        const TypeDisponibiliteRessource& d = dispos.Lire(n);
        l << QStringLiteral("%1:%2:%3:%4").arg(n).arg(d.Ident).arg(d.NumeroRessource).arg(TexteDispo(d));
      }
      return l;
    }
  };
  // The bulk result as a text: its messages, depth first, then the numbers in error.
  const auto texte = [](IResultat* AResultat) {
    if (!AResultat) return QString();
    QStringList l{AResultat->GetMessage()};
    for (const Ptr<IResultat>& r : AResultat->GetTousLesResultats()) l << r->GetMessage();
    // The numbers in error exist on array results only, so any other kind of result is described
    // by its messages alone.
    if (const auto tableau = Supports<IResultatOperationTableau>(AResultat))
      for (const uint32_t n : tableau->NumerosEnErreur()) l << QString::number(n);
    return l.join(QLatin1Char('|'));
  };
  // One bulk call and the path it is expected to take. DeuxTemps is true when all the rows are
  // read before the first write, and also when some or all elements are refused by the checks,
  // since those refusals are kept and raised at the element's turn.
  struct Cas {
    const char* Titre;
    bool Ajout;
    GD Genre;
    // Members of Base and not numbers, so that one table of cases can be resolved against either
    // twin.
    std::vector<uint32_t Base::*> Elements;
    int32_t Jour1, Jour2, Place1, Place2;  // a place -1: the day's last
    O Option;
    bool DeuxTemps;
  };
  // The last four cases must fall back to one element at a time: a resource listed twice, a room
  // that follows a group, a room group giving up unavailabilities, and places 1 to 2 over two
  // days, which make two intervals. The removal over days 2 and 3 stays on the fast path because
  // whole days make a single interval, and adding to a room group does too, as a group follows no
  // other.
  const Cas cas[] = {
      {"trois enseignants, le jour entier", true, GD::GRDisponibilite, {&Base::P1, &Base::P2, &Base::P3}, 2, 2, 0, -1,
       O::OOT_ContinuerSiErreur, true},
      {"un absent et une salle protegee", true, GD::GRDisponibilite,
       {&Base::P3, &Base::Absent, &Base::Fermee, &Base::P2}, 2, 2, 1, 3, O::OOT_ContinuerSiErreur, true},
      {"un absent sous annuler si erreur", true, GD::GRDisponibilite, {&Base::P1, &Base::Absent, &Base::P2}, 2, 2, 0,
       -1, O::OOT_AnnulerSiErreur, true},
      {"des voeux", true, GD::GRVoeu, {&Base::P2, &Base::P1}, 2, 2, 0, 4, O::OOT_ContinuerSiErreur, true},
      {"un groupe de salles et des enseignants", true, GD::GRDisponibilite, {&Base::P2, &Base::Groupe, &Base::P3}, 2,
       2, 0, -1, O::OOT_ContinuerSiErreur, true},
      {"des retraits", false, GD::GRDisponibilite, {&Base::P3, &Base::P2, &Base::P1}, 2, 3, 0, -1,
       O::OOT_ContinuerSiErreur, true},
      {"un jour hors de la grille", true, GD::GRDisponibilite, {&Base::P1, &Base::P2}, -1, 0, 0, 1,
       O::OOT_ContinuerSiErreur, true},
      {"un enseignant deux fois", true, GD::GRDisponibilite, {&Base::P2, &Base::P1, &Base::P2}, 2, 2, 0, 2,
       O::OOT_ContinuerSiErreur, false},
      {"une salle et son groupe", true, GD::GRDisponibilite, {&Base::Salle, &Base::P1, &Base::Groupe}, 2, 2, 0, -1,
       O::OOT_ContinuerSiErreur, false},
      {"le retrait d'un groupe", false, GD::GRDisponibilite, {&Base::P3, &Base::Groupe}, 2, 2, 0, -1,
       O::OOT_ContinuerSiErreur, false},
      {"deux jours, une partie de chacun", true, GD::GRDisponibilite, {&Base::P2, &Base::P1}, 2, 3, 1, 2,
       O::OOT_ContinuerSiErreur, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Base deuxTemps, enTour;
    // Turned off on this twin alone; the other keeps the service's default, which the counter
    // below shows to be on.
    enTour.S.Service().SetDisponibilitesEnDeuxTemps(false);
    struct Issue {
      QString Leve, Resultat;
      int32_t Total = -1, Partiel = -1, Proteges = -1;
    };
    const auto jouer = [&](Base& ABase) {
      std::vector<uint32_t> elements;
      // Resolves the member against the base being played, giving that twin's own number.
      for (const auto e : c.Elements) elements.push_back(ABase.*e);
      // Stands in for a place of -1. Places 0 to ParJour - 1 are a whole day, so over days 2 and 3
      // the request is one interval from 2 * ParJour to 4 * ParJour - 1.
      const int32_t dernier = ABase.S.ParJour - 1;
      Issue issue;
      Ptr<IResultat> resultat;
      // The message is compared and not just the class, so that two refusals of the same class
      // with different texts count as a difference.
      issue.Leve = test::MessageLeve([&] {
        ABase.S.Stand.AppelDistant([&] {
          TServiceRessource& service = ABase.S.Service();
          const int32_t p1 = c.Place1 < 0 ? dernier : c.Place1, p2 = c.Place2 < 0 ? dernier : c.Place2;
          resultat = c.Ajout ? service.AjouterUneDisponibiliteAuTableau(elements, c.Genre, cDomaineComplet, c.Jour1,
                                                                       c.Jour2, p1, p2, issue.Total, issue.Partiel,
                                                                       issue.Proteges, c.Option)
                             : service.EnleverUneDisponibiliteDuTableau(elements, c.Genre, cDomaineComplet, c.Jour1,
                                                                       c.Jour2, p1, p2, issue.Total, issue.Partiel,
                                                                       issue.Proteges, c.Option);
        });
      });
      issue.Resultat = texte(resultat.get());
      return issue;
    };
    const Issue a = jouer(deuxTemps), b = jouer(enTour);
    EXPECT_EQ(a.Leve, b.Leve);
    EXPECT_EQ(a.Resultat, b.Resultat);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Partiel, b.Partiel);
    EXPECT_EQ(a.Proteges, b.Proteges);
    EXPECT_EQ(deuxTemps.Lignes(), enTour.Lignes());
    EXPECT_EQ(deuxTemps.S.Stand.Journal, enTour.S.Stand.Journal);
    // Guards against a comparison that proves nothing: two empty journals are equal, so when a
    // call raised nothing and counted elements as done, writes must have been journalled.
    EXPECT_FALSE(deuxTemps.S.Stand.Journal.isEmpty() && a.Leve.isEmpty() && a.Total > 0);
    // The counter goes up once per call, after all elements have been read without a fallback. It
    // shows that a case really went the way it is meant to test, since equal results alone could
    // not tell.
    EXPECT_EQ(deuxTemps.S.Service().AppelsDisponibilitesEnDeuxTemps(), c.DeuxTemps ? 1 : 0);
    EXPECT_EQ(enTour.S.Service().AppelsDisponibilitesEnDeuxTemps(), 0);
  }
}

// What is refused leaves every row as it was: days and places outside the
// grid, a kind of availability that is none, a missing right.
TEST(ServiceRessourceDisponibilites, DemandesRefusees) {
  TStandDispo s;
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  // The number of days in the grid, and so also the first day number past it, as days count from
  // 0.
  const int32_t jours = s.B.ParametresTemps()->GetNbPlacesSemaine() / s.ParJour;
  // One bad request and the class it must raise; everything else in the request is valid, so that
  // the refusal has a single cause.
  struct Cas {
    const char* Quoi;
    GD Genre;
    int32_t Jour1, Jour2, Place1, Place2;
    const char* Leve;
  };
  // An end equal to ParJour is accepted by itself, as a range may reach the next day's first
  // place; it is the start at ParJour that puts the fourth case outside the day. The last day
  // equal to the day count is refused because 1 + jours * ParJour is past the week's last place.
  // GD(7) is neither a wish nor an unavailability.
  const Cas cas[] = {
      {"jour negatif", GD::GRDisponibilite, -1, 0, 0, 1, "TResultatBaseModificationElementImpossible"},
      {"jour apres la grille", GD::GRDisponibilite, 0, jours, 0, 1, "TResultatBaseModificationElementImpossible"},
      {"jours inverses", GD::GRDisponibilite, 2, 1, 0, 1, "TResultatBaseModificationElementImpossible"},
      {"place hors du jour", GD::GRDisponibilite, 0, 0, s.ParJour, s.ParJour,
       "TResultatBaseModificationElementImpossible"},
      {"places inverses", GD::GRDisponibilite, 0, 0, 3, 2, "TResultatBaseModificationElementImpossible"},
      {"genre inconnu", GD(7), 0, 0, 0, 1, "TResultatBaseContexteIncorrect"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Creating the teacher was journalled, and an earlier case must not be able to spoil the next
    // one's check.
    s.Stand.Journal.clear();
    QString leve;
    s.Ajouter(prof, c.Genre, cDomaineComplet, c.Jour1, c.Jour2, c.Place1, c.Place2, &leve);
    EXPECT_EQ(leve, QString::fromUtf8(c.Leve));
    EXPECT_TRUE(s.Stand.Journal.isEmpty());
  }
  s.Stand.Base.Gestion->Refuser(Droit::ModifierProf);
  QString leve;
  // The same call would be valid with the right in place: day 0, places 0 to 1, a known kind. Only
  // the missing right can refuse it.
  s.Ajouter(prof, GD::GRDisponibilite, cDomaineComplet, 0, 0, 0, 1, &leve);
  EXPECT_EQ(leve, "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(s.Dispos(prof).isEmpty());
}

// A class's availabilities copied onto its TD (whose own go), day by day
// even when a row runs over several days; the class itself in the array
// changes nothing.
TEST(ServiceRessourceDisponibilites, DisponibilitesDeLaClasse) {
  TStandDispo s;
  const uint32_t classe = s.Ressource(G::Classe, "C");
  const uint32_t td = s.Partie(classe, s.Partition(classe, "P1"), "TD1");
  // A wish of the TD's own that the class does not have: it must be gone afterwards, since both
  // kinds are cleared on every day before the copy.
  s.Dispo(td, GD::GRVoeu, 0, 0, cDomaineComplet);
  // This row runs past midnight. It is copied as day 0 from place 3 to ParJour, then day 1 from
  // place 0 to 1; both pieces hold week place ParJour, and the TD ends with a single row from 3 to
  // ParJour + 1.
  s.Dispo(classe, GD::GRDisponibilite, 3, s.ParJour + 1, Semaines({2, -5}));
  s.Dispo(classe, GD::GRVoeu, 7, 8, Semaines({9}));
  const QStringList avant = s.Dispos(classe);
  EXPECT_EQ(s.Appel([&] {
    // The class is passed along with its TD to show that it is skipped before its rows are
    // cleared: the service handles TDs and options and passes over other kinds.
    s.Service().RecupererDisponibilitesDeClasseMere(std::vector<uint32_t>{classe, td}, O::OOT_AnnulerSiErreur);
  }),
            "");
  EXPECT_EQ(s.Dispos(classe), avant);
  EXPECT_EQ(s.Dispos(td), (QStringList{QStringLiteral("I:3-%1:").arg(s.ParJour + 1) + SemainesTexte({2, -5}),
                                       "V:7-8:" + SemainesTexte({9})}));
}

// The defaults of new teachers and classes: sorted without repeats, the
// kind's right, places within the grid; a teacher given them afterwards
// has one row per place on every week.
TEST(ServiceRessourceDisponibilites, IndisposParDefaut) {
  TStandDispo s;
  const Ptr<IServiceParametresIndispoParDefaut> distant = s.Stand.Distant<IServiceParametresIndispoParDefaut>();
  // Read again after each call below without being fetched anew, so it must be the object the
  // service changes and not a copy.
  auto* defauts =
      dynamic_cast<TParametresIndispoParDefaut*>(s.B.Parametres(TypeParametresKS::pkIndispoParDefaut));
  ASSERT_TRUE(defauts);
  // The place 5 given twice and out of order must come back as 3, 5.
  distant->ModifierIndispoParDefaut(TypeGenreRessourceEx::ProfesseurEx, std::vector<int32_t>{5, 3, 5},
                                    std::vector<int32_t>{});
  EXPECT_EQ(defauts->GetIndispoParDefautProfesseur(), (TIntegerDynArray{3, 5}));
  EXPECT_TRUE(defauts->GetVoeuParDefautProfesseur().empty());
  // The kind for rooms is accepted without raising; the check that follows makes sure its places
  // did not end up in the class's list.
  distant->ModifierIndispoParDefaut(TypeGenreRessourceEx::SalleEx, std::vector<int32_t>{1}, std::vector<int32_t>{2});
  EXPECT_TRUE(defauts->GetIndispoParDefautClasse().empty());
  // Refused: nothing changes.
  EXPECT_EQ(test::ClasseLevee([&] {
              // The first list is valid and the wish at -1 is not. The whole call must be refused
              // before either list is stored, which the later check for 3 and 5 confirms.
              distant->ModifierIndispoParDefaut(TypeGenreRessourceEx::ProfesseurEx, std::vector<int32_t>{1},
                                                std::vector<int32_t>{-1});
            }),
            "TResultatBaseModificationImpossible");
  s.Stand.Base.Gestion->Refuser(Droit::ModifierDiplome);
  EXPECT_EQ(test::ClasseLevee([&] {
              distant->ModifierIndispoParDefaut(TypeGenreRessourceEx::ClasseEx, std::vector<int32_t>{1},
                                                std::vector<int32_t>{});
            }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(defauts->GetIndispoParDefautProfesseur(), (TIntegerDynArray{3, 5}));
  EXPECT_TRUE(defauts->GetIndispoParDefautClasse().empty());
  // Both are made directly in the table, so no default has been applied to them before the
  // explicit calls.
  const uint32_t prof = s.Ressource(G::Professeur, "Nouveau"), salle = s.Ressource(G::Salle, "S");
  s.Appel([&] {
    s.Service().AppliquerIndisposParDefaut(prof);
    // A room is neither a teacher nor a class, so this returns before the defaults are read.
    s.Service().AppliquerIndisposParDefaut(salle);
  });
  const QString toutes = cDomaineComplet.ToString();
  // Each place is added by itself, from the place to the same place, which gives 3-3 and 5-5.
  EXPECT_EQ(s.Dispos(prof), (QStringList{"I:3-3:" + toutes, "I:5-5:" + toutes}));
  EXPECT_TRUE(s.Dispos(salle).isEmpty());
}

// Names and codes: the current one needs nothing, a homonym in the same
// partition is refused (another partition's is not), the composition
// relations take the new name.
TEST(ServiceRessourceDisponibilites, NomsEtCodes) {
  TStandDispo s;
  const uint32_t classe = s.Ressource(G::Classe, "C");
  const uint32_t p1 = s.Partition(classe, "P1"), p2 = s.Partition(classe, "P2");
  const uint32_t a = s.Partie(classe, p1, "A"), b = s.Partie(classe, p1, "B");
  // Puts the name D in the other partition; its number is not needed.
  s.Partie(classe, p2, "D");
  // The right is taken away first, so that giving a part the name it already has can be seen to
  // succeed without it.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierTD);
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierNom(a, "A"); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierNom(a, "Z"); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierTD);
  // B is taken by the other part of the same partition. The blank name after it raises a different
  // class, so the two refusals can be told apart.
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierNom(a, "B"); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierNom(a, " "); }), "TResultatBaseModificationImpossible");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  // D is held by a part of the other partition, which does not stand in the way.
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierNom(a, "D"); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(a).Nom, "D");
  // The relation holds its own copy of the component's name, so it has to be found and checked
  // apart from the resource.
  const uint32_t relation = s.B.XiRelationRessources()->IdentParNumerosRessources(classe, a);
  EXPECT_EQ(s.B.XiRelationRessources()->Lire(relation).NomRessource2, "D");
  // The same code as B with another name is no homonym; then B's name too is.
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierCode(b, "X"); }), "");
  EXPECT_EQ(s.B.XiRelationRessources()->Lire(s.B.XiRelationRessources()->IdentParNumerosRessources(classe, b))
                .CodeRessource2,
            "X");
  Ptr<IResultat> resultat;
  s.Appel([&] {
    // Both parts of one partition take the same name. It goes through because their codes differ
    // since the change to X: name and code together make a homonym.
    resultat = s.Service().ModifierNomTableau(std::vector<uint32_t>{a, b}, "E", O::OOT_ContinuerSiErreur);
  });
  // No result at all is how the bulk call says that no element failed.
  EXPECT_FALSE(resultat);
  EXPECT_EQ(s.B.XiRessource()->Lire(a).Nom, "E");
  EXPECT_EQ(s.B.XiRessource()->Lire(b).Nom, "E");
}

// Headcounts and room capacities (0: no limit), calendars and identifiers.
TEST(ServiceRessourceDisponibilites, EffectifsCalendriersIdentifiants) {
  TStandDispo s;
  const auto groupeEtSalle = s.SalleDeGroupe();
  const uint32_t groupe = groupeEtSalle.first, salle = groupeEtSalle.second;
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  const uint32_t classe = s.Ressource(G::Classe, "C"), autreClasse = s.Ressource(G::Classe, "C2");
  const uint32_t option = s.Partie(classe, s.Partition(classe, "P"), "O", G::Option);
  // The order counts: the group takes 20 while its rooms are still without limit, then the room
  // takes 25, which is not below its group. The cases rest on both figures, hence the assertions
  // that stop the test.
  ASSERT_EQ(s.Appel([&] { s.Service().ModifierEffectifSaisi(groupe, 20); }), "");
  ASSERT_EQ(s.Appel([&] { s.Service().ModifierEffectifSaisi(salle, 25); }), "");
  struct Cas {
    const char* Quoi;
    std::function<void(TServiceRessource&)> Appel;
    const char* Leve;
  };
  // Played in order on one base, so an accepted case changes the ground for the next. With the
  // room at 25 and its group at 20, the group may not go to 30 nor to 0, which means no limit, and
  // the room may not go down to 10. Once the room itself is without limit, as the other room has
  // been from the start, the group can take 200.
  const std::vector<Cas> cas = {
      {"groupe plus grand qu'une salle", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(groupe, 30); },
       "TResultatBaseModificationElementImpossible"},
      {"groupe sans limite", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(groupe, 0); },
       "TResultatBaseModificationElementImpossible"},
      {"salle plus petite que son groupe", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(salle, 10); },
       "TResultatBaseModificationElementImpossible"},
      {"salle sans limite", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(salle, 0); }, ""},
      {"groupe a 200, ses salles sans limite", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(groupe, 200); },
       ""},
      {"effectif d'un enseignant", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(prof, 3); },
       "TResultatBaseContexteIncorrect"},
      {"effectif hors bornes", [&](TServiceRessource& x) { x.ModifierEffectifSaisi(classe, 100000); },
       "TResultatBaseModificationImpossible"},
      {"calendrier d'une salle", [&](TServiceRessource& x) { x.ModifierCalendrier(salle, 0); },
       "TResultatBaseContexteIncorrect"},
      {"calendrier absent", [&](TServiceRessource& x) { x.ModifierCalendrier(classe, 9999); },
       "EExceptionArticleInexistant"},
      {"identifiant d'une option pour une classe",
       [&](TServiceRessource& x) { x.ModifierIdentifiant(classe, "ID-O"); }, "TResultatBaseModificationImpossible"},
      {"identifiant d'une autre classe", [&](TServiceRessource& x) { x.ModifierIdentifiant(classe, "ID-C2"); }, ""},
  };
  // The row is copied, changed and handed back whole. Written straight to the table, the
  // identifier is in place without passing the checks that the cases are about to try.
  s.B.XiRessource()->ModifierArticle(option, [&] {
    TypeRessource r = s.B.XiRessource()->Lire(option);
    r.Identifiant = "ID-O";
    return r;
  }());
  s.B.XiRessource()->ModifierArticle(autreClasse, [&] {
    TypeRessource r = s.B.XiRessource()->Lire(autreClasse);
    r.Identifiant = "ID-C2";
    return r;
  }());
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    const QString leve = s.Appel([&] { c.Appel(s.Service()); });
    // The class is compared by its beginning, and an empty expectation means that nothing may be
    // raised.
    EXPECT_TRUE(*c.Leve ? leve.startsWith(QString::fromUtf8(c.Leve)) : leve.isEmpty()) << leve.toStdString();
    // Accepted cases may write, so the empty journal is asked of the refused ones alone.
    if (*c.Leve) {
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    }
  }
  EXPECT_EQ(s.B.XiRessource()->Lire(groupe).EffectifSaisi, 200);
  EXPECT_EQ(s.B.XiRessource()->Lire(salle).EffectifSaisi, 0);
  // The identifier of the other class raised nothing in its case, yet this class still has none:
  // such a request is left without effect instead of being refused.
  EXPECT_EQ(s.B.XiRessource()->Lire(classe).Identifiant, "");
  // The calendar: a missing right is a rights refusal; 0 is the default one.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierDiplome);
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierCalendrier(classe, 0); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierDiplome);
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierCalendrier(classe, 0); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(classe).NumeroCalendrier, s.B.XiCalendrier()->NumeroCalendrierParDefaut());
}

// The partitions' service of the creation tests: the calls written down.
class TServicePartitionCreationEssai : public TObjetInterfacable, public TRefusEssai<IServicePartition> {
  KS_CLASSE(TServicePartitionCreationEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePartition)
 public:
  TServicePartitionCreationEssai() : TObjetInterfacable(true) {}
  // Notes the name and the class asked for, and makes no partition. A class created in these tests
  // therefore has no partition row unless the test writes one.
  void Creer(const QString& ANom, uint32_t ANumeroClasse, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Partition.Creer '%1' %2").arg(ANom).arg(ANumeroClasse);
    // The 0 tells the caller that no partition number was given.
    ANumeroCree = 0;
  }
  QStringList Appels;
};

// Creation: the name, the kind's create right, a TD's partition, no homonym
// in it; a teacher's and a room's login from the name, none for a group; a
// class's first partition and relation with itself; a new TD linked with
// the TDs of its class's other partitions (an option never), taking its
// class's availabilities. Refused, nothing is made.
TEST(ServiceRessourceDisponibilites, Creations) {
  TStandDispo s;
  // Connects the user again with the create rights, which the stand's own profile lacks for
  // teachers, classes and rooms.
  s.Stand.Base.Gestion->ConnecterAvecProfil(
      7, GA_Modif,
      TypeEnsembleDroits::De({Droit::CreerProf, Droit::ModifierProf, Droit::CreerDiplome, Droit::ModifierDiplome,
                              Droit::CreerTD, Droit::ModifierTD, Droit::CreerSalle, Droit::ModifierSalle}));
  Ptr<TServicePartitionCreationEssai> partitions = Nouveau<TServicePartitionCreationEssai>();
  // Put in place before any class is created, so that the request for its first partition reaches
  // this recorder, whose notes are read near the end of the test.
  essai::InstallerServiceEssai<IServicePartition>(*s.Stand.Proxies, partitions.get());
  const Ptr<IServiceRessource> distant = s.Stand.Distant<IServiceRessource>();
  // Creates through the distant interface and returns the new number with the class raised. The
  // number starts at 0, so a refused creation shows as 0 beside its reason.
  const auto creer = [&](G AGenre, const QString& ANom, uint32_t APartition = 0, const QString& ACode = {},
                         bool ARelationsTDs = true) {
    uint32_t cree = 0;
    const QString leve = test::ClasseLevee(
        [&] { distant->CreerRessource(AGenre, ACode, ANom, QString(), 0x123456, APartition, ARelationsTDs, 0, 0, false, cree); });
    return std::make_pair(cree, leve);
  };
  const uint32_t classe = s.Ressource(G::Classe, "C");
  const uint32_t p1 = s.Partition(classe, "P1"), p2 = s.Partition(classe, "P2"), p3 = s.Partition(classe, "P3");
  const uint32_t td2 = s.Partie(classe, p2, "TD2"), td3 = s.Partie(classe, p3, "TD3");
  // Written before the TD is created, because the class's availabilities are taken over at the
  // moment of creation.
  s.Dispo(classe, GD::GRDisponibilite, 4, 6, Semaines({2}));
  struct Refus {
    const char* Quoi;
    G Genre;
    QString Nom;
    uint32_t Partition;
    const char* Leve;
  };
  // The homonym is tried in P2, where TD2 already is. The same name is accepted further down in
  // P1, so the refusal comes from the partition and not from the class as a whole.
  const Refus refus[] = {
      {"sans nom", G::Groupe, "  ", 0, "TResultatBaseCreationImpossible"},
      {"TD sans partition", G::TD, "TD1", 0, "TResultatBaseCreationImpossible"},
      {"homonyme dans la partition", G::TD, "TD2", p2, "TResultatBaseCreationImpossible"},
      {"partition absente", G::TD, "TD9", 9999, "EExceptionArticleInexistant"},
  };
  for (const Refus& r : refus) {
    SCOPED_TRACE(r.Quoi);
    s.Stand.Journal.clear();
    const auto [cree, leve] = creer(r.Genre, r.Nom, r.Partition);
    EXPECT_TRUE(leve.startsWith(QString::fromUtf8(r.Leve))) << leve.toStdString();
    EXPECT_EQ(cree, 0u);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  uint32_t inconnu = 0;
  // A kind outside the enumeration's known ones, sent to the service directly and not through the
  // distant interface.
  EXPECT_EQ(s.Appel([&] { s.Service().CreerRessource(G(9), {}, "X", {}, 0, 0, false, 0, 0, false, inconnu); }),
            "TResultatBaseContexteIncorrect");
  s.Stand.Base.Gestion->Refuser(Droit::CreerSalle);
  EXPECT_EQ(creer(G::Salle, "S").second, "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::CreerSalle);

  // Teachers and rooms get a login from their name without blanks, a group none.
  const auto [prof, leveProf] = creer(G::Professeur, "Jean Dupont");
  ASSERT_EQ(leveProf, "");
  // With two blanks the name is a different one, but without blanks it gives the same login as the
  // first teacher, so a 2 is added to keep logins apart.
  const uint32_t autreProf = creer(G::Professeur, "Jean  Dupont").first;
  const uint32_t salle = creer(G::Salle, "Salle 1").first;
  const uint32_t groupe = creer(G::Groupe, "G").first;
  const auto login = [&](uint32_t ARessource, TypeGenreConnexion AConnexion) {
    // A number of 0 means that the resource has no login, given back as an empty string.
    const uint32_t a = s.B.XiAuthentifiant()->NumeroNetParIndividu(ARessource, AConnexion);
    return a ? s.B.XiAuthentifiant()->Lire(a).Login.GetValeurEnClair() : QString();
  };
  EXPECT_EQ(login(prof, TypeGenreConnexion::GConnex_Professeur), "JeanDupont");
  EXPECT_EQ(login(autreProf, TypeGenreConnexion::GConnex_Professeur), "JeanDupont2");
  EXPECT_EQ(login(salle, TypeGenreConnexion::GConnex_Salle), "Salle1");
  EXPECT_NE(groupe, 0u);
  // Two teachers and one room. The group, the refused room and the resources written straight to
  // the tables have added none.
  EXPECT_EQ(s.B.XiAuthentifiant()->NombreArticles(), 3);
  EXPECT_NE(s.B.XiRelationRessources()->IdentParNumerosRessources(groupe, groupe), 0u);

  // A TD in a third partition: linked with the TDs of the others, its class's availabilities.
  const auto [td1, leveTd] = creer(G::TD, "TD2", p1);
  // TD2 is the name of a part in P2, which does not prevent it in P1.
  ASSERT_EQ(leveTd, "");
  EXPECT_NE(s.B.XiLiensPartie()->IdentLienEntre(td2, td1), 0u);
  EXPECT_NE(s.B.XiLiensPartie()->IdentLienEntre(td3, td1), 0u);
  EXPECT_EQ(s.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(td1), p1);
  EXPECT_NE(s.B.XiRelationRessources()->IdentParNumerosRessources(classe, td1), 0u);
  EXPECT_EQ(s.Dispos(td1), QStringList{"I:4-6:" + SemainesTexte({2})});
  // Counted after the TD has been linked, so that any further link could only come from the option
  // created next.
  const std::size_t liens = std::size_t(s.B.XiLiensPartie()->NombreArticles());
  const uint32_t option = creer(G::Option, "O1", p1).first;
  EXPECT_NE(option, 0u);
  EXPECT_EQ(std::size_t(s.B.XiLiensPartie()->NombreArticles()), liens);

  // A class: its unnamed partition through the partitions' service.
  const uint32_t nouvelle = creer(G::Classe, "Nouvelle").first;
  ASSERT_NE(nouvelle, 0u);
  // The call carries the new class's own number, so the class must have been created before its
  // partition is asked for. The name between the quotes is empty.
  EXPECT_EQ(partitions->Appels, QStringList{QStringLiteral("Partition.Creer '' %1").arg(nouvelle)});
  EXPECT_NE(s.B.XiRelationRessources()->IdentParNumerosRessources(nouvelle, nouvelle), 0u);
  // A class of an archived class's key takes it over (its rows: see
  // ServiceRessourceSuppression_test.cpp); the archived class goes.
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRessourceHistorique(), [](TypeRessourceHistorique& h) {
    h.Genre = G::Classe;
    h.Nom = "Ancienne";
  });
  // Same kind and same name as the archived class, which is enough for the creation to take it
  // over and leave the archive empty.
  EXPECT_NE(creer(G::Classe, "Ancienne").first, 0u);
  EXPECT_EQ(s.B.XiRessourceHistorique()->NombreArticles(), 0);
}

// Numbered TDs: "##" replaced by the number (two digits at least), a name
// the partition already has skipped; without "##" the number in front.
TEST(ServiceRessourceDisponibilites, NumerotationDesTD) {
  // The patterns, how many TDs to make and what comes out. Erreurs tells whether the call should
  // return a result, that is, whether an element failed.
  struct Cas {
    const char* Quoi;
    QString PatronNom, PatronCode;
    uint32_t Nombre;
    QStringList Attendus;  // "name/code" of the parts made, by name
    bool Erreurs;
  };
  // With three to make and TD 02 present, the numbers tried are 01, 02 (taken, passed over), 03
  // and 04: three are still made, and the code follows the name's number. Without ## the number
  // goes in front of the name, while the code stays T for both.
  const Cas cas[] = {
      {"TD ## apres TD 02", "TD ##", "T##", 3, {"TD 01/T01", "TD 03/T03", "TD 04/T04"}, false},
      {"sans ##", "TD", "T", 2, {"01TD/T", "02TD/T"}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandDispo s;
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerTD, Droit::ModifierTD}));
    const uint32_t classe = s.Ressource(G::Classe, "C");
    const uint32_t partition = s.Partition(classe, "P");
    // Present in both cases, but in the way of the first one only: 01TD and 02TD do not clash with
    // it.
    s.Partie(classe, partition, "TD 02");
    TCardinalDynArray crees;
    Ptr<IResultat> resultat;
    EXPECT_EQ(s.Appel([&] {
      resultat = s.Service().CreationAutomatiqueTDOptions(0, false, false, false, c.PatronCode, c.PatronNom, c.Nombre,
                                                           std::vector<uint32_t>{partition}, true, 10,
                                                           O::OOT_ContinuerSiErreur, crees);
    }),
              "");
    QStringList faits;
    for (const uint32_t r : crees)
      faits << s.B.XiRessource()->Lire(r).Nom + "/" + s.B.XiRessource()->Lire(r).Code;
    // Sorted by text so that the comparison does not depend on the order in which the numbers were
    // returned.
    faits.sort();
    EXPECT_EQ(faits, c.Attendus);
    // Passing over a taken name is not an error, so the first case returns no result either.
    EXPECT_EQ(bool(resultat), c.Erreurs);
  }
}

}  // namespace service_ressource_dispo_test
}  // namespace ks
