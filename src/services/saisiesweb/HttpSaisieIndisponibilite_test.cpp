// The unavailability entries of the web spaces, through the entry service of
// a test base with the real resource service: the runs of a place set, the
// calls in their order, the weeks the user may not change yet, a failing
// call refusing the whole entry with the base as it was, bad input refused
// before any call.
#include "services/saisiesweb/HttpSaisieIndisponibilite.h"

#include <gtest/gtest.h>

#include <QDate>
#include <set>
#include <tuple>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "database/xi/ListesValeurs.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/SaisiesWebEssai.h"

namespace ks {
namespace http_saisie_indisponibilite_test {

using test::TBaseKSTest;
using TPlage = THttpSaisieIndisponibilitesEnGrille::TypePlageDispo;

using TAbonneRapports = test::TAbonneRapportsSaisie;

// The grid handler with the real calls, each one noted; the call of kind
// Echec (when set) fails without reaching the service.
class TGrilleNotee : public THttpSaisieIndisponibilitesEnGrille {
  KS_CLASSE(TGrilleNotee, THttpSaisieIndisponibilitesEnGrille)
 public:
  using THttpSaisieIndisponibilitesEnGrille::THttpSaisieIndisponibilitesEnGrille;
  using TAppel = std::tuple<bool, TypeGenreDisponibilite, int32_t, int32_t, int32_t>;
  std::vector<TAppel> Appels;
  std::optional<std::pair<bool, TypeGenreDisponibilite>> Echec;

 protected:
  bool Modifier(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                const TypePlageDispo& APlage) override {
    Appels.emplace_back(AAjout, AGenre, APlage.Jour, APlage.PlaceJourDebut, APlage.PlaceJourFin);
    if (Echec && Echec->first == AAjout && Echec->second == AGenre) return false;
    return THttpSaisieIndisponibilitesEnGrille::Modifier(AAjout, ARessource, AGenre, ADomaine, APlage);
  }
};

// A base with one teacher whose web profile may be limited in weeks.
struct TStandGrille {
  test::TStandServicesKS S;
  TBaseXiKS& B = *S.Base;
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneRapports> Abonne = Nouveau<TAbonneRapports>();
  Ptr<TGrilleNotee> Grille;
  uint32_t Profil = 0, Prof = 0;

  TStandGrille() {
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    B.GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    Prof = test::CreerProfesseurWeb(B, Profil);
    Grille = Nouveau<TGrilleNotee>(&B, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_IndisponibiliteEnGrille, Grille);
  }
  ~TStandGrille() { TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(std::nullopt); }

  void Limiter(uint32_t ANbSemaines) {
    TypeAutorisationProfesseur a = B.XiAutorisationProfesseur()->Lire(Profil);
    TypeAutorisationProfesseurCours& c = a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda].Cours;
    c.LimiterSaisieIndisponibilites = true;
    c.LimiterSaisieIndisponibilitesNombreSemaines = ANbSemaines;
    B.XiAutorisationProfesseur()->ModifierArticle(Profil, a);
  }

  // The report of a grid entry by the teacher, on the date ADate when given.
  QString Traiter(const QString& ADonnees, const QString& ADate = QString(), int AEspace = 0) {
    const QString date =
        ADate.isEmpty() ? QString() : QStringLiteral(R"("DateServeurHttp":{"_T":7,"V":"%1"},)").arg(ADate);
    const QString json = QStringLiteral(R"({"_Signature_":{},"InfosSaisie":{"Saisie":7,"Espace":%1,%2)"
                                        R"("Utilisateur":{"G":0,"N":"%3"}},"donnees":%4})")
                             .arg(AEspace)
                             .arg(date, QString::number(B.XiRessource()->IdentDepuisNumero(Prof)), ADonnees);
    const std::size_t n = Abonne->Rapports.size();
    Service->TraiterSaisiesNet(1, 2, 3, json, nullptr);
    if (Abonne->Rapports.size() != n + 1) {
      ADD_FAILURE() << "no report";
      return QString();
    }
    return Abonne->Rapports.back();
  }

  // The cells (kind, week, place of the week grid) of the teacher's rows.
  std::set<std::tuple<int, int, int>> Cellules() {
    std::set<std::tuple<int, int, int>> cellules;
    for (const uint32_t l : B.XiDisponibiliteRessource()->IdentsParRessource(Prof)) {
      const TypeDisponibiliteRessource d = B.XiDisponibiliteRessource()->Lire(l);
      for (int semaine = 1; semaine <= 52; ++semaine)
        if (d.DomaineDisponibilite.Contient(semaine))
          for (int place = d.PlaceDebut; place <= d.PlaceFin; ++place)
            cellules.emplace(int(d.Genre), semaine, place);
    }
    return cellules;
  }
};

// The four sets, "[]" where not given.
QString Donnees(const char* ADomaine, const char* ADispoAjout, const char* AVoeuAjout = "", const char* ADispoSupp = "",
                const char* AVoeuSupp = "") {
  const auto e = [](const char* V) { return QStringLiteral(R"({"_T":26,"V":"[%1]"})").arg(QString::fromLatin1(V)); };
  return QStringLiteral(R"({"domaine":{"_T":8,"V":"[%1]"},"DispoAjout":%2,"VoeuAjout":%3,"DispoSupp":%4,)"
                        R"("VoeuSupp":%5})")
      .arg(QString::fromLatin1(ADomaine), e(ADispoAjout), e(AVoeuAjout), e(ADispoSupp), e(AVoeuSupp));
}

const QString cOk = QStringLiteral(R"({"Reponse":{}})");
const QString cErreurJSON = QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true,"Erreur_Critique":{"G":1,"L":"Erreur JSON"}})");
constexpr int D = int(TypeGenreDisponibilite::GRDisponibilite), V = int(TypeGenreDisponibilite::GRVoeu);

TEST(HttpSaisieIndisponibilitesEnGrille, PlagesDeCases) {
  struct TCas {
    std::vector<uint32_t> Cases;
    int32_t ParJour;
    std::vector<TPlage> Plages;
  };
  for (const TCas& c : std::vector<TCas>{
           {{0, 1, 2, 5}, 10, {{0, 0, 2}, {0, 5, 5}}},
           {{10, 11}, 10, {{1, 0, 1}}},
           // A run stops at the end of its day.
           {{8, 9, 10}, 10, {{0, 8, 9}, {1, 0, 0}}},
           {{}, 10, {}},
           // Nothing past day 6, nothing without places.
           {{69, 70, 71}, 10, {{6, 9, 9}}},
           {{0, 1}, 0, {}},
       }) {
    TypeEnsembleCardinal cases;
    cases.Add(std::span<const uint32_t>(c.Cases));
    EXPECT_EQ(THttpSaisieIndisponibilitesEnGrille::PlagesDeCases(cases, c.ParJour), c.Plages)
        << (c.Cases.empty() ? -1 : int(c.Cases.front()));
  }
}

TEST(HttpSaisieIndisponibilitesEnGrille, AppelsDansLOrdre) {
  TStandGrille s;
  const int parJour = s.B.ParametresTemps()->GetPlacesParJour();
  ASSERT_GT(parJour, 6);
  // Runs of the first day and of the second.
  EXPECT_EQ(s.Traiter(Donnees("1..2", "0..2,5", "", "", "")), cOk);
  std::set<std::tuple<int, int, int>> attendu;
  for (int semaine : {1, 2})
    for (int place : {0, 1, 2, 5}) attendu.emplace(D, semaine, place);
  EXPECT_EQ(s.Cellules(), attendu);
  using TA = TGrilleNotee::TAppel;
  const auto GD = TypeGenreDisponibilite::GRDisponibilite, GV = TypeGenreDisponibilite::GRVoeu;
  EXPECT_EQ(s.Grille->Appels, (std::vector<TA>{{true, GD, 0, 0, 2}, {true, GD, 0, 5, 5}}));

  // The four kinds in one entry: removals first, the unavailabilities'
  // removal before their addition on the same place, so that it stays.
  s.Grille->Appels.clear();
  const QString p = QString::number(parJour);
  EXPECT_EQ(s.Traiter(Donnees("1..2", "0", qPrintable(p), "0..1", qPrintable(p))), cOk);
  EXPECT_EQ(s.Grille->Appels, (std::vector<TA>{{false, GD, 0, 0, 1}, {false, GV, 1, 0, 0}, {true, GV, 1, 0, 0},
                                               {true, GD, 0, 0, 0}}));
  attendu.erase({D, 1, 1});
  attendu.erase({D, 2, 1});
  attendu.emplace(V, 1, parJour);
  attendu.emplace(V, 2, parJour);
  EXPECT_EQ(s.Cellules(), attendu);
}

TEST(HttpSaisieIndisponibilitesEnGrille, UnAppelEnEchecLaisseLaBaseCommeAvant) {
  TStandGrille s;
  ASSERT_EQ(s.Traiter(Donnees("1..4", "3")), cOk);
  const auto avant = s.Cellules();
  ASSERT_EQ(avant.size(), 4u);
  for (const auto& [echec, texte] : std::vector<std::pair<std::pair<bool, TypeGenreDisponibilite>, const char*>>{
           {{true, TypeGenreDisponibilite::GRDisponibilite}, "ajout indispo incorrect"},
           {{true, TypeGenreDisponibilite::GRVoeu}, "ajout voeux incorrect"},
           {{false, TypeGenreDisponibilite::GRVoeu}, "suppression voeux incorrect"},
           {{false, TypeGenreDisponibilite::GRDisponibilite}, "suppression indispos incorrect"}}) {
    s.Grille->Echec = echec;
    // The removal of place 3 done, the failing call refuses the entry and
    // the removal goes with it.
    EXPECT_EQ(s.Traiter(Donnees("1..4", "4", "5", "3", "6")),
              QStringLiteral(R"({"Reponse":{},"Messages_Erreur":[{"L":"%1"}],"Erreur_Saisie":true})")
                  .arg(QString::fromUtf8(texte)));
    EXPECT_EQ(s.Cellules(), avant) << texte;
  }
}

TEST(HttpSaisieIndisponibilitesEnGrille, RefusesAvantToutAppel) {
  TStandGrille s;
  ASSERT_EQ(s.Traiter(Donnees("1", "3")), cOk);
  const auto avant = s.Cellules();
  s.Grille->Appels.clear();
  const int32_t parSemaine = s.B.ParametresTemps()->GetNbPlacesSemaine();
  const QString hors = QStringLiteral("0,%1").arg(parSemaine);
  for (const QString& donnees : {
           QStringLiteral(R"({"DispoAjout":{"_T":26,"V":"[0]"},"VoeuAjout":{"_T":26,"V":"[]"},)"
                          R"("DispoSupp":{"_T":26,"V":"[]"},"VoeuSupp":{"_T":26,"V":"[]"}})"),
           QStringLiteral(R"({"domaine":{"_T":8,"V":"[1]"},"DispoAjout":{"_T":26,"V":"[0]"}})"),
           QStringLiteral(R"({"domaine":{"_T":8,"V":"[1]"},"DispoAjout":{"_T":26,"V":"[x]"},)"
                          R"("VoeuAjout":{"_T":26,"V":"[]"},"DispoSupp":{"_T":26,"V":"[]"},"VoeuSupp":{"_T":26,"V":"[]"}})"),
           // A place past the week's, even after a good set.
           Donnees("1", "0", "", qPrintable(QStringLiteral("3")), qPrintable(hors)),
       }) {
    EXPECT_EQ(s.Traiter(donnees), cErreurJSON) << donnees.toStdString();
  }
  EXPECT_TRUE(s.Grille->Appels.empty());
  EXPECT_EQ(s.Cellules(), avant);
  // A space other than the teachers' and the administrative one (the mobile teachers').
  EXPECT_EQ(s.Traiter(Donnees("1", "0"), QString(), 5), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  EXPECT_TRUE(s.Grille->Appels.empty());
}

TEST(HttpSaisieIndisponibilitesEnGrille, SemainesLimitees) {
  TStandGrille s;
  s.Limiter(3);
  // The entry's date in week 10.
  const QDate jour = QDate(1899, 12, 30).addDays(int64_t(s.B.ParametresTemps()->PremiereDate()) + 9 * 7 + 2);
  const QString date = jour.toString(QStringLiteral("dd/MM/yyyy 10:00:00"));
  EXPECT_EQ(s.Traiter(Donnees("8..15", "0"), date), cOk);
  std::set<std::tuple<int, int, int>> attendu;
  for (int semaine : {8, 9, 14, 15}) attendu.emplace(D, semaine, 0);
  EXPECT_EQ(s.Cellules(), attendu);
  // Only weeks it may not change: "Domaine vide", nothing called.
  s.Grille->Appels.clear();
  EXPECT_EQ(s.Traiter(Donnees("10..13", "1"), date), QStringLiteral(R"({"Reponse":{},"Erreur_Saisie":true})"));
  EXPECT_TRUE(s.Grille->Appels.empty());
  EXPECT_EQ(s.Cellules(), attendu);
}

}  // namespace http_saisie_indisponibilite_test
}  // namespace ks
