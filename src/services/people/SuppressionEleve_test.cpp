// The whole road of a student's deletion, in one remote call through a
// client's proxy, over a base whose services are all real (its external
// files in a temporary folder): two students each with a membership, a family assignment, logins, a sent letter and SMS, absences,
// a guardian, a photo, a mark, an appraisal, a bonus and a period record, an
// oral, a history link with its average. The deletion of one removes only
// the rows the road names (the letters and SMS kept without their person,
// the guardian, the family, the history's class and averages of the other
// kept) and leaves the other student whole; an internship that names the
// student refuses the row, and a refusal at any step (the photo's service
// made to fail, the last cascade refused, the right, an unknown student)
// leaves every table and the photo's file as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_MoyenneHistorique.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RessourceHistorique.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Stage.h"
#include "model/testing/ServiceKS_MoyenneHistorique_Refus.h"
#include "model/testing/ServiceKS_Photo_Refus.h"
#include "services/testing/CourrierEssai.h"
#include "services/testing/StandNotationEssai.h"

namespace ks {
namespace suppression_eleve_test {
using O = TypeOptionOperationTableau;
using TH = TypeGenreTableHistorique;
using test::ClasseLevee;
using test::TBaseKSTest;

// The photos' service made to fail (a failure in the middle of the road).
class TPhotosEnPanne : public TObjetInterfacable, public TRefusEssai<IServicePhoto> {
  KS_CLASSE(TPhotosEnPanne, TObjetInterfacable)
  KS_INTERFACES(IServicePhoto)
 public:
  TPhotosEnPanne() : TObjetInterfacable(true) {}
  void SupprimerPhotoIndividu(uint32_t, TypeGenreIndividu) override { throw Exception(QStringLiteral("panne photo")); }
};

// A bitmap of one pixel of colour ABleu, which the photos' service stores as a JPEG.
Ptr<TFluxSerialisable> Bitmap(uint8_t ABleu) {
  QByteArray b = QByteArray::fromHex(
      "424D3A000000000000003600000028000000010000000100000001001800000000000400000013"
      "0B0000130B00000000000000000000");
  b.append(char(ABleu)).append(char(0x20)).append(char(0x40)).append(char(0));
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(b.constData(), int32_t(b.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// The history's averages refusing every call (the last cascade of the road).
class TMoyennesRefusees : public TObjetInterfacable, public TRefusEssai<IServiceMoyenneHistorique> {
  KS_CLASSE(TMoyennesRefusees, TObjetInterfacable)
  KS_INTERFACES(IServiceMoyenneHistorique)
 public:
  TMoyennesRefusees() : TObjetInterfacable(true) {}
};

// The rows a student's deletion concerns, per table, for one student.
struct TRangs {
  std::map<QString, TCardinalDynArray> Parties;  // the rows that must go
  std::map<QString, TCardinalDynArray> Gardees;  // the rows that must stay
};

struct TStandRoute : test::TStandNotationEssai {
  QTemporaryDir Dossier;
  Ptr<IServiceEleve> Eleves;
  uint32_t Famille = 0, SousFamille = 0, ClasseHistorique = 0, ServiceHistorique = 0, PeriodeHistorique = 0;
  uint32_t Service = 0, Devoir = 0, PeriodeService = 0;
  uint32_t E = 0, Autre = 0;
  TRangs RangsE, RangsAutre;
  std::map<QString, TXiClientServeur_*> Tables;

  TStandRoute() {
    Droits(false);
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Eleves = Stand.Local<IServiceEleve>();
    Famille = TBaseKSTest::CreerDepuisDefauts(B.XiFamille(), [](TypeFamille& f) {
      f.Genres = TypeGenresFamilles{TypeGenreFamilles::GF_Eleves};
      f.Nom = "Internat";
    });
    SousFamille = TBaseKSTest::CreerDepuisDefauts(B.XiSousFamille(), [&](TypeSousFamille& s) {
      s.NumeroFamille = Famille;
      s.Nom = "Garçons";
    });
    Service = TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = Maths; });
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceServiceNotation(), [&](TypeRelationRessourceServiceNotation& r) {
      r.NumeroServiceNotation = Service;
      r.NumeroRessource = C1;
    });
    PeriodeService = TBaseKSTest::CreerDepuisDefauts(
        B.XiRelationPeriodeNotationServiceNotation(), [&](TypeRelationPeriodeNotationServiceNotation& r) {
          r.NumeroServiceNotation = Service;
          r.NumeroPeriodeNotation = T1;
          r.NumeroCalendrierNotation = Calendrier;
          r.PeriodeActive = true;
        });
    Devoir = TBaseKSTest::CreerDepuisDefauts(B.XiDevoir(), [&](TypeDevoir& d) {
      d.NumeroServiceNotation = Service;
      d.DateDevoir = 45050;
      d.NumeroGenreNotation = Ecrit;
    });
    uint32_t n = 0;
    Stand.Local<IServiceRessourceHistorique>()->Creer(TypeGenreRessource::Classe, "5A", {}, {}, false, false, 0, n);
    ClasseHistorique = n;
    ServiceHistorique = TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotationHistorique(),
                                                        [](TypeServiceNotationHistorique& s) { s.LibelleMatiere = "Maths"; });
    PeriodeHistorique = TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotationHistorique(), [](TypePeriodeNotationHistorique& p) {
      p.Annee = 2023;
      p.Libelle = "T1";
    });
    E = Garnir("Martin", RangsE);
    Autre = Garnir("Durand", RangsAutre);
    // The other student's internship, made by its service, stays.
    uint32_t stage = 0;
    Stand.Local<IServiceStage>()->CreerStageEtudiant(Autre, stage);
    Tables["stage"] = B.XiStage();
    RangsAutre.Gardees["stage"].push_back(stage);
    Droits(true);
    for (const auto& [nom, table] : Tables) Stand.Journaliser(table, nom);
  }
  // The students' rights, with the deletion's when ASupprimer.
  void Droits(bool ASupprimer) {
    using D = Droit;
    TypeEnsembleDroits droits = TypeEnsembleDroits::De({D::CreerEleve, D::ModifierEleve});
    if (ASupprimer) droits = droits | TypeEnsembleDroits::De({D::SupprimerEleve});
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, droits);
  }
  template <class T, class F>
  uint32_t Ligne(TRangs& ARangs, const QString& ANom, T* ATable, bool APartie, F&& ARemplir) {
    Tables[ANom] = ATable;
    const uint32_t n = TBaseKSTest::CreerDepuisDefauts(ATable, std::forward<F>(ARemplir));
    (APartie ? ARangs.Parties : ARangs.Gardees)[ANom].push_back(n);
    return n;
  }
  // A student made through its service (with its login) and every row the road concerns.
  uint32_t Garnir(const char* ANom, TRangs& ARangs) {
    uint32_t e = 0;
    Eleves->Creer(QString::fromLatin1(ANom), QStringLiteral("Anne"), 0, true, e);
    Eleves->ModifierIdentifiantCAS(e, test::Login(QStringLiteral("cas.%1").arg(ANom)));
    Tables["eleve"] = B.XiEleve();
    ARangs.Parties["eleve"].push_back(e);
    Tables["login"] = B.XiAuthentifiant();
    ARangs.Parties["login"] = B.XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(e, TypeGenreConnexion::GConnex_Eleve);
    EXPECT_EQ(ARangs.Parties["login"].size(), 2u);
    Ligne(ARangs, "membre", B.XiRelationRessourceEleve(), true, [&](TypeRelationRessourceEleve& l) {
      l.GenreRessource = TypeGenreRessource::Classe;
      l.NumeroRessource = C1;
      l.NumeroEleve = e;
    });
    Ligne(ARangs, "famille", B.XiRelationFamille(), true, [&](TypeRelationFamille& r) {
      r.NumeroElement = e;
      r.GenreFamille = TypeGenreFamilles::GF_Eleves;
      r.NumeroFamille = Famille;
      r.NumeroSousFamille = SousFamille;
    });
    const int32_t etudiant = int32_t(TypeGenreIndividu::GI_Etudiant);
    Ligne(ARangs, "lettre", B.XiLettreEnvoyee(), false, [&](TypeLettreEnvoyee& l) {
      l._GenreCible = l._GenreDestinataire = etudiant;
      l.NumeroCible = l.NumeroDestinataire = e;
      l.NomCible = ANom;
    });
    Ligne(ARangs, "sms", B.XiSMSEnvoye(), false, [&](TypeSMSEnvoye& m) {
      m._GenreCible = m._GenreDestinataire = etudiant;
      m.NumeroCible = m.NumeroDestinataire = e;
      m.NomCible = ANom;
      m.VMSMID = QStringLiteral("GW-%1").arg(e);
    });
    for (uint32_t semaine : {3u, 5u})
      Ligne(ARangs, "absence", B.XiAbsenceEleve(), true, [&](TypeAbsenceEleve& x) {
        x.NumeroEleve = e;
        x.SemaineDebut = x.SemaineFin = semaine;
        x.PlaceFin = 2;
      });
    const uint32_t responsable =
        Ligne(ARangs, "responsable", B.XiResponsable(), false, [&](TypeResponsable& p) { p.Nom = ANom; });
    Ligne(ARangs, "lien responsable", B.XiRelationEleveResponsable(), true, [&](TypeRelationEleveResponsable& l) {
      l.NumeroEleve = e;
      l.NumeroResponsable = responsable;
      l.Niveau = 1;
    });
    Stand.Local<IServicePhoto>()->CreerEtAffecterPhotoIndividu(e, TypeGenreIndividu::GI_Etudiant, Bitmap(uint8_t(e)).get());
    Tables["fichier"] = B.XiFichierExterne();
    ARangs.Parties["fichier"].push_back(B.XiEleve()->Lire(e).NumeroPhoto);
    EXPECT_NE(ARangs.Parties["fichier"].back(), 0u);
    Ligne(ARangs, "note", B.XiNoteDEleve(), true, [&](TypeNoteDEleve& x) {
      x.NumeroEleve = e;
      x.NumeroDevoir = Devoir;
      x.Note = 12 * 256;
    });
    Ligne(ARangs, "appreciation", B.XiAppreciation(), true, [&](TypeAppreciation& a) {
      a.NumeroEleve = e;
      a.NumeroRelationPeriodeNotationServiceNotation = PeriodeService;
      a.Intitule = "Bien";
    });
    Ligne(ARangs, "bonus", B.XiRelationEleveServiceNotation(), true, [&](TypeRelationEleveServiceNotation& r) {
      r.NumeroEleve = e;
      r.NumeroRelationPeriodeNotationService = PeriodeService;
      r.Bonus = 256;
    });
    Ligne(ARangs, "bilan", B.XiRelationEleveRessourcePeriodeNotation(), true,
          [&](TypeRelationEleveRessourcePeriodeNotation& r) {
            r.NumeroEleve = e;
            r.NumeroRessource = C1;
            r.NumeroPeriodeNotation = T1;
            r.ObservationGenerale = "Sérieux";
          });
    Ligne(ARangs, "oral", B.XiRelationOralEleve(), true, [&](TypeRelationOralEleve& r) {
      r.NumeroEleve = e;
      r.NumeroOrdreOral = e;
    });
    uint32_t lien = 0, moyenne = 0;
    Stand.Local<IServiceRelationHistoriqueRessourceEleve>()->Creer(2023, ClasseHistorique, TH::TH_PromoHistorique, e,
                                                                   TH::TH_Eleve, lien);
    Stand.Local<IServiceMoyenneHistorique>()->Creer(2023, ServiceHistorique, PeriodeHistorique, lien, 14 * 256, moyenne);
    Tables["historique"] = B.XiRelationHistoriqueRessourceEleve();
    Tables["moyenne"] = B.XiMoyenneHistorique();
    ARangs.Parties["historique"].push_back(lien);
    ARangs.Parties["moyenne"].push_back(moyenne);
    return e;
  }
  // The files under the temporary folder, by path, each with its size (the
  // rollback copies of the external files left out, as the photos' tests do).
  QStringList Fichiers() const {
    QStringList r;
    QDirIterator it(Dossier.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      if (chemin.contains(QStringLiteral("/_SysTransaction/"))) continue;
      r << QStringLiteral("%1 %2").arg(QDir(Dossier.path()).relativeFilePath(chemin)).arg(QFileInfo(chemin).size());
    }
    r.sort();
    return r;
  }
  // Whether every row of the table map exists (AExiste) or none does.
  void Verifier(const std::map<QString, TCardinalDynArray>& ARangs, bool AExiste) {
    for (const auto& [nom, rangs] : ARangs)
      for (const uint32_t n : rangs) EXPECT_EQ(Tables.at(nom)->ArticleExiste(n), AExiste) << nom.toStdString() << " " << n;
  }
};

// The deletion in one call of a client: only the rows the road names go;
// the letters and SMS stay without their person; the other student's rows
// are all there; the photo's file goes with its row.
TEST(RouteSuppressionEleve, SeulesLesLignesNommeesPartent) {
  TStandRoute s;
  const QStringList fichiersAvant = s.Fichiers();
  ASSERT_EQ(fichiersAvant.size(), 2);
  EXPECT_EQ(ClasseLevee([&] { s.Stand.Distant<IServiceEleve>()->Supprimer(s.E); }), "");
  s.Verifier(s.RangsE.Parties, false);
  s.Verifier(s.RangsE.Gardees, true);
  s.Verifier(s.RangsAutre.Parties, true);
  s.Verifier(s.RangsAutre.Gardees, true);
  const TypeLettreEnvoyee lettre = s.B.XiLettreEnvoyee()->Lire(s.RangsE.Gardees.at("lettre")[0]);
  EXPECT_EQ(lettre.NumeroCible, 0u);
  EXPECT_EQ(lettre.NumeroDestinataire, 0u);
  EXPECT_EQ(lettre.NomCible, "Martin");
  EXPECT_EQ(s.B.XiSMSEnvoye()->Lire(s.RangsE.Gardees.at("sms")[0]).NumeroCible, 0u);
  // What the history keeps: the class (the other student's link names it), its average, the sub-family.
  EXPECT_TRUE(s.B.XiRessourceHistorique()->ArticleExiste(s.ClasseHistorique));
  EXPECT_TRUE(s.B.XiSousFamille()->ArticleExiste(s.SousFamille));
  const QString autre = QStringLiteral("%1.jpg").arg(s.B.XiEleve()->Lire(s.Autre).Ident);
  ASSERT_EQ(s.Fichiers().size(), 1);
  EXPECT_TRUE(s.Fichiers()[0].contains(autre)) << s.Fichiers()[0].toStdString();
  // Nothing written but deletions, and the sent rows' people cleared.
  for (const QString& entree : s.Stand.Journal)
    EXPECT_TRUE(entree.contains('-') || entree.startsWith("lettre~") || entree.startsWith("sms~") ||
                entree.startsWith("eleve~"))
        << entree.toStdString();
}

// Any refusal leaves every table as it was (the journal of the base's
// changes empty): an internship that still names the student (the row
// refuses to go, last of the road), the photo's service failing, the
// history's averages refused (the last cascade), the right missing, a
// student the client names that is not there.
TEST(RouteSuppressionEleve, UnRefusNeLaisseRien) {
  enum class Panne { Stage, Photo, Moyennes, Droit, Inconnu };
  for (const Panne panne : {Panne::Stage, Panne::Photo, Panne::Moyennes, Panne::Droit, Panne::Inconnu}) {
    SCOPED_TRACE(int(panne));
    TStandRoute s;
    const Ptr<TMoyennesRefusees> refus = Nouveau<TMoyennesRefusees>();
    const Ptr<TPhotosEnPanne> photos = Nouveau<TPhotosEnPanne>();
    const QStringList fichiers = s.Fichiers();
    switch (panne) {
      case Panne::Stage: {
        uint32_t stage = 0;
        s.Stand.Local<IServiceStage>()->CreerStageEtudiant(s.E, stage);
        break;
      }
      case Panne::Photo: essai::InstallerServiceEssai<IServicePhoto>(*s.Stand.Proxies, photos.get()); break;
      case Panne::Moyennes:
        essai::InstallerServiceEssai<IServiceMoyenneHistorique>(*s.Stand.Proxies, refus.get());
        break;
      case Panne::Droit: s.Droits(false); break;
      case Panne::Inconnu: break;
    }
    s.Stand.Journal.clear();
    const Ptr<IServiceEleve> client = s.Stand.Distant<IServiceEleve>();
    EXPECT_NE(ClasseLevee([&] {
                if (panne == Panne::Inconnu)
                  s.Stand.AppelDistant([&] { s.Eleves->Supprimer(999); });
                else
                  client->Supprimer(s.E);
              }),
              "");
    EXPECT_EQ(s.Stand.Journal.join(' '), "");
    s.Verifier(s.RangsE.Parties, true);
    s.Verifier(s.RangsE.Gardees, true);
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(s.RangsE.Gardees.at("lettre")[0]).NumeroCible, s.E);
    EXPECT_EQ(s.Fichiers(), fichiers);
  }
}

}  // namespace suppression_eleve_test
}  // namespace ks
