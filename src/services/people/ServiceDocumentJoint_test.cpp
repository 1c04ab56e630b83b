// Attached documents: the file of a new document in its teacher's folder,
// its row and link, a client's read of its bytes; names refused before
// anything is written (separators, "..", NUL, a drive, empty); links made
// once and removed once; a new content and a rename that keeps the folder;
// the deletion of links, row and file together, and taken back whole with
// the call. A temporary folder per test; a refused call leaves the base and
// the folder as they were.
#include "services/people/ServiceDocumentJoint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_document_joint_test {

using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

Ptr<TFluxSerialisable> FluxDocument(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// A base whose external files live in a temporary folder, a teacher, a
// programme with three contents.
struct TStandDocuments {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceDocumentJoint> Service = Stand.Local<IServiceDocumentJoint>();
  uint32_t Prof = 0;
  std::vector<uint32_t> Contenus;

  TStandDocuments() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"));
    const uint32_t programme = TBaseKSTest::CreerDepuisDefauts(B.XiProgramme(), [&](TypeProgramme& p) {
      p.Nom = QStringLiteral("P");
      p.NoRessource = Prof;
    });
    for (int32_t i = 1; i <= 3; ++i)
      Contenus.push_back(TBaseKSTest::CreerDepuisDefauts(B.XiProgrammeContenu(), [&](TypeProgrammeContenu& c) {
        c.NoProgramme = programme;
        c.NoOrdre = i;
      }));
    Stand.Journaliser(B.XiDocumentJoint(), QStringLiteral("d"));
    Stand.Journaliser(B.XiRelationDocumentJoint(), QStringLiteral("l"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Every file of the folder (the rollback copies left out), relative.
  QStringList Fichiers() const {
    return test::FichiersSousDossier(Dossier.path());
  }
  QString Dans(uint32_t ADocument) const {
    return QStringLiteral("planning/DocJoint/%1/").arg(B.XiRessource()->Lire(B.XiDocumentJoint()->Lire(ADocument).NumeroRessource).Ident);
  }
  uint32_t Creer(const QString& ANom, const QByteArray& AOctets, uint32_t AContenu = 0) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Service->Creer(Prof, ANom, QStringLiteral("C:\\cours\\") + ANom, FluxDocument(AOctets).get(),
                                         AContenu, cree); }),
              "");
    return cree;
  }
  QByteArray Contenu(uint32_t ADocument) {
    TFluxSerialisable* lu = nullptr;
    bool ok = false;
    EXPECT_EQ(Appel([&] { ok = Stand.Local<IServiceDocumentJointServeur>()->RecupererDocumentJointClient(ADocument, lu); }),
              "");
    const Detenu<TFluxSerialisable> flux(lu);
    EXPECT_TRUE(ok);
    if (!flux) return {};
    return QByteArray(reinterpret_cast<const char*>(flux->Flux().Memory()), int(flux->Flux().Size()));
  }
  TCardinalDynArray Liens(uint32_t AContenu) {
    TCardinalDynArray r;
    B.XiRelationDocumentJoint()->DocumentsJointsDuProgrammeContenu(AContenu, r);
    return r;
  }
};

// A new document: its file "<teacher's Ident>\<name>" of kind 1, its row with
// the client's path, no link with content 0, one with a content; its bytes
// read back by a client.
TEST(ServiceDocumentJoint, CreationFichierLigneEtLien) {
  TStandDocuments s;
  const uint32_t seul = s.Creer(QStringLiteral("plan.pdf"), "%PDF-1");
  const uint32_t lie = s.Creer(QStringLiteral("exercices.odt"), "exos", s.Contenus[1]);
  const TypeDocumentJoint document = s.B.XiDocumentJoint()->Lire(seul);
  EXPECT_EQ(document.NumeroRessource, s.Prof);
  EXPECT_EQ(document.PathOriginalSurClient, "C:\\cours\\plan.pdf");
  const TypeFichierExterne fichier = s.B.XiFichierExterne()->Lire(document.NumeroFichierExterne);
  EXPECT_EQ(fichier.Genre, 1u);
  EXPECT_EQ(fichier.CheminRelatif, QStringLiteral("%1\\plan.pdf").arg(s.B.XiRessource()->Lire(s.Prof).Ident));
  EXPECT_EQ(s.Fichiers(), (QStringList{s.Dans(lie) + "exercices.odt", s.Dans(seul) + "plan.pdf"}));
  EXPECT_TRUE(s.B.XiRelationDocumentJoint()->IdentsParDocumentJoint(seul).empty());
  EXPECT_EQ(s.Liens(s.Contenus[1]), TCardinalDynArray{lie});
  EXPECT_EQ(s.Contenu(seul), "%PDF-1");
  EXPECT_EQ(s.Contenu(lie), "exos");
  // Through a client's proxy: the number as an ident, the stream answered.
  TFluxSerialisable* lu = nullptr;
  bool ok = false;
  EXPECT_EQ(s.Appel([&] { ok = s.Stand.Distant<IServiceDocumentJointServeur>()->RecupererDocumentJointClient(lie, lu); }),
            "");
  const Detenu<TFluxSerialisable> flux(lu);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(flux);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flux->Flux().Memory()), int(flux->Flux().Size())), "exos");
}

// Names that are not one bare file name, a missing stream, a resource that
// is not a teacher, a content or teacher that does not exist: refused, no
// file, no row; a rename refused leaves the file where it was.
TEST(ServiceDocumentJoint, RefusAvantToutFichier) {
  TStandDocuments s;
  const uint32_t d = s.Creer(QStringLiteral("a.txt"), "a");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  const QString noms[] = {"..", ".", "../x", "..\\..\\x", "sous/x", "sous\\x", "C:x", "", QStringLiteral("a") + QChar(0) + "b",
                          QStringLiteral("a") + QChar(1) + "b", "/etc/passwd"};
  for (const QString& nom : noms) {
    SCOPED_TRACE(nom.toStdString());
    uint32_t cree = 77;
    EXPECT_TRUE(s.Appel([&] { s.Service->Creer(s.Prof, nom, "", FluxDocument("x").get(), 0, cree); })
                    .startsWith("ENomFichierRefuse"));
    EXPECT_EQ(cree, 0u);
    EXPECT_TRUE(s.Appel([&] { s.Service->ModifierNom(d, nom); }).startsWith("ENomFichierRefuse"));
  }
  uint32_t cree = 0;
  const uint32_t salle = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("S1"));
  EXPECT_EQ(s.Appel([&] { s.Service->Creer(s.Prof, "b", "", nullptr, 0, cree); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Appel([&] { s.Service->Creer(salle, "b", "", FluxDocument("x").get(), 0, cree); }),
            "TResultatBaseContexteIncorrect");
  EXPECT_TRUE(s.Appel([&] { s.Service->Creer(999, "b", "", FluxDocument("x").get(), 0, cree); })
                  .startsWith("EExceptionArticleInexistant"));
  EXPECT_TRUE(s.Appel([&] { s.Service->Creer(s.Prof, "b", "", FluxDocument("x").get(), 999, cree); })
                  .startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Service->Modifier(d, "", nullptr); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Contenu(d), "a");
}

// A pair is linked once and unlinked once; a new content keeps the name; a
// rename moves the file inside its teacher's folder only.
TEST(ServiceDocumentJoint, LiensContenuEtNom) {
  TStandDocuments s;
  const uint32_t d = s.Creer(QStringLiteral("a.txt"), "a", s.Contenus[0]);
  EXPECT_EQ(s.Appel([&] { s.Service->AjouterAuProgrammeContenu(d, s.Contenus[0]); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(s.Appel([&] { s.Service->EnleverAuProgrammeContenu(d, s.Contenus[2]); }), "TResultatBaseArticleInexistant");
  EXPECT_EQ(s.Appel([&] { s.Service->AjouterAuProgrammeContenu(d, s.Contenus[2]); }), "");
  EXPECT_EQ(s.Appel([&] { s.Service->EnleverAuProgrammeContenu(d, s.Contenus[0]); }), "");
  EXPECT_TRUE(s.Liens(s.Contenus[0]).empty());
  EXPECT_EQ(s.Liens(s.Contenus[2]), TCardinalDynArray{d});

  EXPECT_EQ(s.Appel([&] { s.Service->Modifier(d, "D:\\neuf.txt", FluxDocument("nouveau").get()); }), "");
  EXPECT_EQ(s.Contenu(d), "nouveau");
  EXPECT_EQ(s.B.XiDocumentJoint()->Lire(d).PathOriginalSurClient, "D:\\neuf.txt");
  EXPECT_EQ(s.Appel([&] { s.Service->ModifierNom(d, "b.txt"); }), "");
  EXPECT_EQ(s.Fichiers(), QStringList{s.Dans(d) + "b.txt"});
  EXPECT_EQ(s.Contenu(d), "nouveau");
}

// A document linked to three contents goes with its links and its file in
// one step; under option 0 a missing document in the same call takes the
// whole deletion back, the file included.
TEST(ServiceDocumentJoint, SuppressionLiensLigneEtFichier) {
  TStandDocuments s;
  const uint32_t d = s.Creer(QStringLiteral("a.txt"), "a", s.Contenus[0]);
  for (const uint32_t c : {s.Contenus[1], s.Contenus[2]})
    ASSERT_EQ(s.Appel([&] { s.Service->AjouterAuProgrammeContenu(d, c); }), "");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Service->SupprimerTableau(std::vector<uint32_t>{d, 99}, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseSuppressionTableauPartielle");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Contenu(d), "a");

  Ptr<IResultat> resultat;
  EXPECT_EQ(s.Appel([&] { resultat = s.Service->SupprimerTableau(std::vector<uint32_t>{d}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(s.B.XiDocumentJoint()->ArticleExiste(d));
  EXPECT_EQ(s.B.XiRelationDocumentJoint()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiFichierExterne()->NombreArticles(), 0);
  EXPECT_TRUE(s.Fichiers().isEmpty()) << s.Fichiers().join(' ').toStdString();
}

}  // namespace service_document_joint_test
}  // namespace ks
