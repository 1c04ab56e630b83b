// Calls a client makes in simulation (each marked "SIMULATION"), through a
// client's proxy into the base's list: they run with the caller's own
// rights, each refusal the very one the real call answers (a consultation
// profile, a profile without the right, an unknown user; a protected room);
// what they change is undone; and nothing of them happens outside the base:
// no attached document's file written, renamed or deleted, no file of the
// course-operation journal deleted, no line written to it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_ParametresConfiguration.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/objets/FluxSerialisable.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TypesMessages.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace appels_simules_test {
using test::MessageLeve;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The rights of the caller by case, each operation asked in simulation and
// for real: a refusal in simulation is the real call's, word for word, and
// an accepted simulation keeps nothing. The subject "Maths" and the teacher
// "Prof" exist; user 7 is connected with the case's profile.
TEST(AppelsSimules, LesDroitsSontCeuxDeLAppelant) {
  struct Cas {
    const char* Qui;
    bool Inconnu;  // a user the users base does not hold
    TypeGenreAutorisation Genre;
    TypeEnsembleDroits Droits;
    bool Accepte;
  };
  const Cas cas[] = {
      {"utilisateur inconnu", true, GA_Modif, {}, false},
      {"profil de consultation qui stocke tout", false, GA_Consult, TousLesDroits(), false},
      {"profil de modification sans les droits", false, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}),
       false},
      {"profil de modification avec les droits", false, GA_Modif,
       TypeEnsembleDroits::De({Droit::ModifierMatiere, Droit::ModifierProf}), true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Qui);
    TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
    TBaseXiKS& b = *stand.Base;
    const uint32_t maths = TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    TypeRessource r;
    b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Prof");
    const uint32_t prof = b.XiRessource()->CreerArticle(r);
    stand.Journaliser(b.XiMatiere(), QStringLiteral("mat"));
    stand.Journaliser(b.XiRessource(), QStringLiteral("res"));
    stand.Base.Gestion->ConnecterAvecProfil(7, c.Genre, c.Droits);
    if (c.Inconnu) stand.Base.Gestion->UtilisateurConnecte = 77;
    const struct {
      const char* Quoi;
      std::function<void(bool)> Appel;  // in simulation or not
    } operations[] = {
        {"le libelle d'une matiere",
         [&](bool ASimulation) {
           stand.Distant<IServiceMatiere>(ASimulation)->ModifierLibelle(maths, QStringLiteral("Mathématiques"));
         }},
        {"le code d'un enseignant",
         [&](bool ASimulation) { stand.Distant<IServiceRessource>(ASimulation)->ModifierCode(prof, QStringLiteral("PR")); }},
    };
    for (const auto& operation : operations) {
      SCOPED_TRACE(operation.Quoi);
      stand.Journal.clear();
      const QString simule = MessageLeve([&] { operation.Appel(true); });
      EXPECT_TRUE(stand.Journal.isEmpty()) << "nothing of a simulation stays";
      const QString reel = MessageLeve([&] { operation.Appel(false); });
      EXPECT_EQ(simule, reel);
      EXPECT_EQ(reel, c.Accepte ? QString() : QStringLiteral("Droits insuffisants"));
      EXPECT_EQ(stand.Journal.isEmpty(), !c.Accepte);
    }
  }
}

// A protected room another user owns: changing its owner is refused in
// simulation as it is for real, to a user who holds the rooms' rights.
TEST(AppelsSimules, UneSalleProtegeeLeResteEnSimulation) {
  TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& b = *stand.Base;
  stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierSalle}));
  const uint32_t moi = stand.CopieUtilisateur(7), proprio = stand.CopieUtilisateur(30);
  TypeRessource r;
  b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Salle);
  r.Nom = QStringLiteral("Labo");
  r.Protection = TypeProtectionAcces::AccesProtege;
  r.Proprietaire = proprio;
  const uint32_t salle = b.XiRessource()->CreerArticle(r);
  const QString simule = MessageLeve([&] { stand.DistantSimule<IServiceRessource>()->ModifierProprio(salle, moi); });
  const QString reel = MessageLeve([&] { stand.Distant<IServiceRessource>()->ModifierProprio(salle, moi); });
  EXPECT_EQ(reel, QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(simule, reel);
  EXPECT_EQ(b.XiRessource()->Lire(salle).Proprietaire, proprio);
}

Ptr<TFluxSerialisable> FluxSimule(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// A bitmap of one pixel, written by hand.
QByteArray BitmapSimule() {
  QByteArray b = QByteArray::fromHex(
      "424D3A000000000000003600000028000000010000000100000001001800000000000400000013"
      "0B0000130B00000000000000000000");
  b.append(char(0x10)).append(char(0x20)).append(char(0x40)).append(char(0));
  return b;
}

// Attached documents and photos in a temporary folder: a document made for real, then
// each change of its file asked in simulation answers as the real call and
// leaves the folder and the rows as they were (a teacher's new photo too);
// the real calls after it still work on the same file.
TEST(AppelsSimules, AucunFichierNeChangeEnSimulation) {
  QTemporaryDir dossier;
  TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& b = *stand.Base;
  TXiFichierExterne* fichiers = b.XiFichierExterne();
  fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
      stand.Base.Base.get(), dossier.filePath(QStringLiteral("Programme"))));
  fichiers->InitialiserConfiguration(dossier.filePath(QStringLiteral("planning.kal")));
  TypeRessource r;
  b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = QStringLiteral("Prof");
  const uint32_t prof = b.XiRessource()->CreerArticle(r);
  uint32_t document = 0;
  stand.Distant<IServiceDocumentJoint>()->Creer(prof, QStringLiteral("plan.txt"), QStringLiteral("C:\\plan.txt"),
                                                FluxSimule("avant").get(), 0, document);
  ASSERT_NE(document, 0u);
  const QStringList avant = test::FichiersSousDossier(dossier.path());
  ASSERT_EQ(avant.size(), 1);
  const QString chemin = QDir(dossier.path()).filePath(avant.front());
  const auto contenu = [&] {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  stand.Journaliser(b.XiDocumentJoint(), QStringLiteral("doc"));
  stand.Journaliser(fichiers, QStringLiteral("fx"));
  // Anything done below the folder, even put back since, would show.
  test::DaterDossierDansLePasse(dossier.path());
  const QStringList etat = test::EtatDossier(dossier.path());
  const Ptr<IServiceDocumentJoint> simule = stand.DistantSimule<IServiceDocumentJoint>();
  const struct {
    const char* Quoi;
    std::function<void(IServiceDocumentJoint&)> Appel;
  } cas[] = {
      {"un nouveau contenu",
       [&](IServiceDocumentJoint& s) { s.Modifier(document, QString(), FluxSimule("apres").get()); }},
      {"un nouveau nom", [&](IServiceDocumentJoint& s) { s.ModifierNom(document, QStringLiteral("autre.txt")); }},
      {"la suppression",
       [&](IServiceDocumentJoint& s) {
         s.SupprimerTableau(std::vector<uint32_t>{document}, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
       }},
  };
  // A new file: the teacher's photo.
  stand.Journaliser(b.XiRessource(), QStringLiteral("res"));
  EXPECT_EQ(MessageLeve([&] {
              stand.DistantSimule<IServicePhoto>()->CreerEtAffecterPhotoIndividu(
                  prof, TypeGenreIndividu::GI_Enseignant, FluxSimule(BitmapSimule()).get());
            }),
            QString());
  EXPECT_EQ(test::EtatDossier(dossier.path()), etat);
  EXPECT_TRUE(stand.Journal.isEmpty());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    stand.Journal.clear();
    EXPECT_EQ(MessageLeve([&] { c.Appel(*simule); }), QString());
    EXPECT_EQ(test::EtatDossier(dossier.path()), etat);
    EXPECT_EQ(contenu(), QByteArray("avant"));
    EXPECT_TRUE(stand.Journal.isEmpty());
    EXPECT_TRUE(b.XiDocumentJoint()->ArticleExiste(document));
  }
  // Nothing was left for the real calls to trip on: the same changes, for real.
  stand.Distant<IServiceDocumentJoint>()->Modifier(document, QString(), FluxSimule("apres").get());
  EXPECT_EQ(contenu(), QByteArray("apres"));
  stand.Distant<IServiceDocumentJoint>()->SupprimerTableau(std::vector<uint32_t>{document},
                                                           TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  EXPECT_TRUE(test::FichiersSousDossier(dossier.path()).isEmpty());
}

// A journal that keeps what it is given.
class TJournalCoursSimuleEssai : public TJournalisationOperationCours {
  KS_CLASSE(TJournalCoursSimuleEssai, TJournalisationOperationCours)
 public:
  std::unique_ptr<TListeFichiers> GetListeStreamJounaux() override { return nullptr; }
  void JournaliserOperationGenre(TypeOperationUtilisateur, TypeGenreJournal, uint32_t ANumero) override {
    Lignes << QString::number(ANumero);
  }
  void JournaliserOperationGenre(const QString& AOperation, TypeGenreJournal, uint32_t) override {
    Lignes << AOperation;
  }
  void EffacerLesJournauxInutiles() override { Lignes << QStringLiteral("effacer"); }
  void JournaliserModificationMode(bool, bool) override {}
  void MettreAJourTimerJournal() override {}
  void FermerJournal() override {}
  QStringList Lignes;
};

// The course journal hears real calls only: a simulated call deletes none of
// its files and writes none of its lines.
TEST(AppelsSimules, LeJournalDesCoursNeLesVoitPas) {
  TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& b = *stand.Base;
  auto* journal = new TJournalCoursSimuleEssai;
  b.AjouterCompagnon(TJournalisationOperationCours::Class(), journal, true);
  stand.DistantSimule<IServiceParametresConfiguration>()->SupprimerLesJournauxInutiles();
  EXPECT_TRUE(journal->Lignes.isEmpty());
  stand.Distant<IServiceParametresConfiguration>()->SupprimerLesJournauxInutiles();
  EXPECT_EQ(journal->Lignes, QStringList{QStringLiteral("effacer")});
  journal->Lignes.clear();
  // What every service writes through.
  Ptr<ITransactionBase> simulation;
  b.DebuterTransaction(true, simulation);
  EXPECT_EQ(JournalOperationCours(b), nullptr);
  JournaliserOperationCours(b, TypeOperationUtilisateur::TO_CoursPlacement, TypeGenreJournal::Cours, 5);
  simulation->Rollback();
  EXPECT_TRUE(journal->Lignes.isEmpty());
  EXPECT_EQ(JournalOperationCours(b), journal);
  JournaliserOperationCours(b, TypeOperationUtilisateur::TO_CoursPlacement, TypeGenreJournal::Cours, 5);
  EXPECT_EQ(journal->Lignes, QStringList{QStringLiteral("5")});
}

}  // namespace appels_simules_test
}  // namespace ks
