#include "impression/moteur/CiblesPDF.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ProgressionTest.h"
#include "core/testing/SystemeTest.h"
#include "impression/moteur/Rapport.h"
#include "impression/testing/BancImpression.h"
#include "impression/testing/ImprimablesEssai.h"
#include "impression/testing/VerificationPDF.h"

namespace ks {
namespace {

using P = TPrinterOrientation;
const QString cSuite = QStringLiteral("pdf");

// The screens' save dialog as a test scripts it: it answers AReponse, the
// folder Dossier and the name Nom in it.
class TDialoguesEssai final : public IDialoguesFichiersImpression {
 public:
  TDialoguesEssai() : FPrecedents(DefinirDialoguesFichiersImpression(this)) {}
  ~TDialoguesEssai() { DefinirDialoguesFichiersImpression(FPrecedents); }
  TDialoguesEssai(const TDialoguesEssai&) = delete;
  TDialoguesEssai& operator=(const TDialoguesEssai&) = delete;

  bool EnregistrerLeFichierSous(QString& ADossier, QString& ANomFichier, bool AConfirmerEcrasement,
                                const QString& AGenreFichier, const QString& AExtension) override {
    ++Appels;
    NomPropose = ANomFichier;
    Confirmation = AConfirmerEcrasement;
    Genre = AGenreFichier + u'/' + AExtension;
    if (!Reponse) return false;
    ADossier = Dossier;
    ANomFichier = Dossier + u'/' + Nom;
    return true;
  }
  void OuvertureExplorateur(const QString& ADossier) override { Ouverts << ADossier; }

  bool Reponse = true;
  QString Dossier;
  QString Nom = QStringLiteral("N");
  int Appels = 0;
  QString NomPropose;
  bool Confirmation = false;
  QString Genre;
  QStringList Ouverts;

 private:
  IDialoguesFichiersImpression* FPrecedents;
};

// The user asks to stop after one step.
class TProgressionArret : public test::TProgressionTest {
  KS_CLASSE(TProgressionArret, test::TProgressionTest)
 public:
  bool GetInterrompu() override { return Valeur >= 1; }
};

// A report of labelled blocks, one source per document, on the PDF target
// of a server without printers; the error boxes recorded; the save dialog
// answering the temporary folder.
class CiblePDFEssai : public ::testing::Test {
 protected:
  CiblePDFEssai() : FHorloge(QDateTime(QDate(2015, 2, 2), QTime(14, 5))) {
    DefinirHorloge(&FHorloge);
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 FPile.get());
    FDialogues.Dossier = FDossier.path();
    FCible = std::make_unique<TCibleRapportPDF>(&FRapport);
    FCible->OptionsPDF().RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
    FRapport.SetCibleCourante(FCible.get(), TypeCibleRapport::impCiblePDF);
    FRapport.Options().SetOrientation(P::poLandscape);
    FRapport.Options().SetNomDuJob(QStringLiteral("Emploi du temps"));
    FRapport.SetProgression(FProgression);
  }
  ~CiblePDFEssai() override {
    FRapport.LibererPages();
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    DefinirHorloge(nullptr);
  }

  // One source per name, each with ABlocs blocks of a third of a page.
  void Sources(const QStringList& ANoms, int ABlocs = 2) {
    for (const QString& nom : ANoms)
      FRapport.AjouterSourceImprimable(std::make_unique<test::TSourceEssai>(nom, P::poLandscape));
    std::vector<test::TBlocEssai> blocs(size_t(ABlocs), test::TBlocEssai{QSize(2500, 3000)});
    blocs[0].Couleur = clAqua;
    FImprimable = new test::TImprimableEssai(&FRapport, QStringLiteral("Bloc"), std::move(blocs));
  }
  QString Fichier(const QString& ANom) const { return FDossier.path() + u'/' + ANom; }
  QStringList Contenu() const { return QDir(FDossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

  QTemporaryDir FDossier;
  test::THorlogeTest FHorloge;
  Ptr<test::TGestionMessagesTest> FMessages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> FPile = Nouveau<TPileGestionMessageSimple>(FMessages.get());
  Ptr<test::TProgressionTest> FProgression = Nouveau<test::TProgressionTest>();
  TDialoguesEssai FDialogues;
  TRapport FRapport;
  std::unique_ptr<TCibleRapportPDF> FCible;
  test::TImprimableEssai* FImprimable = nullptr;
};

// The extent of the pixels near AColeur in AImage.
QRect EtendueCouleur(const QImage& AImage, QColor ACouleur) {
  QRect etendue;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x) {
      const QColor c = AImage.pixelColor(x, y);
      if (std::abs(c.red() - ACouleur.red()) + std::abs(c.green() - ACouleur.green()) +
              std::abs(c.blue() - ACouleur.blue()) < 24)
        etendue |= QRect(x, y, 1, 1);
    }
  return etendue;
}

// ---------------------------------------------------------------------------
// One file for the report

TEST_F(CiblePDFEssai, UnFichierPourLeRapportEnA4Paysage) {
  Sources({QStringLiteral("Alpha"), QStringLiteral("Beta")}, 3);
  ASSERT_TRUE(FCible->Lancer());
  EXPECT_EQ(FDialogues.Appels, 1);
  EXPECT_EQ(FDialogues.NomPropose, QStringLiteral("Emploi du temps"));
  EXPECT_TRUE(FDialogues.Confirmation);
  EXPECT_EQ(FDialogues.Genre, QStringLiteral("pdf/pdf"));
  EXPECT_EQ(Contenu(), QStringList{QStringLiteral("N.pdf")});
  EXPECT_EQ(FCible->FichiersEcrits(), QStringList{Fichier(QStringLiteral("N.pdf"))});
  EXPECT_EQ(FCible->OptionsPDF().Repertoire(), FDossier.path());
  EXPECT_TRUE(FDialogues.Ouverts.isEmpty());
  // The pages were freed, one step per page reported.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_EQ(FProgression->Max, 4u);
  EXPECT_EQ(FProgression->Texte, QStringLiteral("Création des fichiers PDF ..."));

  const test::TLecturePDF pdf = test::LirePDF(Fichier(QStringLiteral("N.pdf")), cSuite, QStringLiteral("rapport"));
  EXPECT_EQ(pdf.Pages, 4);
  ASSERT_EQ(pdf.TaillesPages.size(), 4u);
  for (const QSizeF& taille : pdf.TaillesPages) EXPECT_EQ(taille, QSizeF(842, 595));
  EXPECT_EQ(pdf.Producer, QStringLiteral("Quarn-Solvane"));
  EXPECT_EQ(pdf.Author, QStringLiteral("Quarn-Solvane"));
  EXPECT_TRUE(pdf.Chiffrement.startsWith(QStringLiteral("yes"))) << pdf.Chiffrement.toStdString();
  for (const char* texte : {"Bloc 1", "Bloc 2", "Bloc 3"}) EXPECT_EQ(pdf.Texte.count(QString::fromLatin1(texte)), 2) << texte;
  // No packet naming the drawing library.
  QFile fichier(Fichier(QStringLiteral("N.pdf")));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_FALSE(fichier.readAll().contains("/Metadata"));

  // The first block, 2500 × 3000 pixels at 600 per inch from the top left
  // of the usable area, is where it was recorded: 1/12 of it at 50 per inch.
  const QImage page = QImage(pdf.Images.value(0));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.size(), QSize(585, 414));
  const QRect bloc = FImprimable->Rendus.at(0);
  const QRect vu = EtendueCouleur(page, QColor(0, 255, 255));
  EXPECT_NEAR(vu.left(), bloc.left() / 12.0, 2);
  EXPECT_NEAR(vu.top(), bloc.top() / 12.0, 2);
  EXPECT_NEAR(vu.width(), bloc.width() / 12.0, 3);
  EXPECT_NEAR(vu.height(), bloc.height() / 12.0, 3);
}

// ---------------------------------------------------------------------------
// Protection

TEST_F(CiblePDFEssai, ProtectionSelonLesOptions) {
  struct TCas {
    const char* Nom;
    bool Modifiable, Imprimable, Autorise, Protege;
    // qpdf --requires-password: 2 not encrypted, 3 empty user password, 0 needed.
    int Exige;
    const char* Impression;  // pdfinfo's print permission, when encrypted
  };
  const TCas cas[] = {
      {"modifiable", true, true, true, false, 2, nullptr},
      {"non_modifiable_imprimable", false, true, true, false, 3, "print:yes"},
      {"non_modifiable_non_imprimable", false, false, true, false, 3, "print:no"},
      {"non_autorise", true, true, false, false, 3, "print:no"},
      {"protege", false, true, true, true, 0, "print:yes"},
      // A modifiable file takes no password.
      {"modifiable_protege", true, true, true, true, 2, nullptr},
  };
  Sources({QStringLiteral("Alpha")}, 1);
  FCible->OptionsPDF().SetPDFMdp(QStringLiteral("sésame 7"));
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TOptionsCiblePDF& options = FCible->OptionsPDF();
    options.SetPDFModifiable(c.Modifiable);
    options.SetPDFImprimable(c.Imprimable);
    options.SetAutorisePDFImprimable(c.Autorise);
    options.SetPDFProtegeParMdp(c.Protege);
    FDialogues.Nom = QString::fromLatin1(c.Nom);
    ASSERT_TRUE(FCible->Lancer());
    const QString fichier = Fichier(FDialogues.Nom + QStringLiteral(".pdf"));
    EXPECT_EQ(test::ExigeMotDePassePDF(fichier), c.Exige);
    const QString mdp = c.Exige == 0 ? QStringLiteral("sésame 7") : QString();
    const test::TLecturePDF pdf = test::LirePDF(fichier, cSuite, FDialogues.Nom, mdp);
    EXPECT_EQ(pdf.Pages, 1);
    EXPECT_EQ(pdf.Producer, QStringLiteral("Quarn-Solvane"));
    EXPECT_TRUE(pdf.Texte.contains(QStringLiteral("Bloc 1")));
    if (!c.Impression) {
      EXPECT_EQ(pdf.Chiffrement, QStringLiteral("no"));
      continue;
    }
    EXPECT_TRUE(pdf.Chiffrement.contains(QString::fromLatin1(c.Impression))) << pdf.Chiffrement.toStdString();
    for (const char* refus : {"copy:no", "change:no", "addNotes:no", "AES-256"})
      EXPECT_TRUE(pdf.Chiffrement.contains(QString::fromLatin1(refus))) << refus << " " << pdf.Chiffrement.toStdString();
    for (const char* refus : {"R = 6", "extract for any purpose: not allowed", "modify document assembly: not allowed",
                              "modify forms: not allowed", "modify annotations: not allowed",
                              "modify other: not allowed"})
      EXPECT_TRUE(pdf.DetailChiffrement.contains(QString::fromLatin1(refus)))
          << refus << "\n" << pdf.DetailChiffrement.toStdString();
    if (c.Exige == 0) {
      EXPECT_FALSE(test::OuvrePDFAvec(fichier, QStringLiteral("sesame 7")));
      EXPECT_FALSE(test::OuvrePDFAvec(fichier, QString()));
    }
  }
}

TEST_F(CiblePDFEssai, MotsDePasseDuProprietaireAuHasard) {
  Sources({QStringLiteral("Alpha")}, 1);
  TCibleRapportGenerationPDF generation(&FRapport);
  FRapport.SetCibleCourante(&generation, TypeCibleRapport::impCiblePDF);
  FRapport.GenererPages();
  FRapport.ValiderGenerationPage();
  const QRegularExpression forme(QStringLiteral("^[0-9A-Z]{10}$"));
  QStringList proprietaires;
  for (int i = 0; i < 2; ++i) {
    generation.InitPDF(false);
    TMemoryStream flux;
    ASSERT_TRUE(generation.GenererUnDocumentPDF(generation.ListeDocuments().DocumentUnique(), &flux));
    const QString proprietaire = generation.PDFPrinter()->OwnerPassword();
    EXPECT_TRUE(forme.match(proprietaire).hasMatch()) << proprietaire.toStdString();
    proprietaires << proprietaire;
    // The owner's password opens it as the owner.
    const QString fichier = Fichier(QStringLiteral("flux%1.pdf").arg(i));
    QFile sortie(fichier);
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
    sortie.write(reinterpret_cast<const char*>(flux.Memory()), qint64(flux.Size()));
    sortie.close();
    const test::TSortieOutilPDF detail =
        test::ExecuterOutilPDF(QStringLiteral("qpdf"), {"--show-encryption", "--password=" + proprietaire, fichier});
    EXPECT_TRUE(detail.Sortie.contains(QStringLiteral("Supplied password is owner password"))) << detail.Sortie.toStdString();
  }
  EXPECT_NE(proprietaires[0], proprietaires[1]);
  generation.LibererPDF();
  FRapport.LibererPages();
  FRapport.SetCibleCourante(FCible.get(), TypeCibleRapport::impCiblePDF);
}

// ---------------------------------------------------------------------------
// One file per resource

TEST_F(CiblePDFEssai, UnFichierParRessourceNomsSurs) {
  FCible->OptionsPDF().SetUnDocumentParRessource(true);
  FCible->OptionsPDF().SetOuvertureDossier(true);
  FCible->OptionsPDF().SetPDFModifiable(true);
  // An earlier file of a name is replaced.
  {
    QFile ancien(Fichier(QStringLiteral("N_A.pdf")));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien");
  }
  Sources({QStringLiteral("A"), QStringLiteral("B"), QString::fromUtf8("Ωμέγα"), QString::fromUtf8("Δέλτα"),
           QStringLiteral("../../hors"), QStringLiteral("A:")});
  ASSERT_TRUE(FCible->Lancer());
  EXPECT_FALSE(FDialogues.Confirmation);
  EXPECT_EQ(FDialogues.Ouverts, QStringList{FDossier.path()});
  const QStringList attendus{QStringLiteral("N_....hors.pdf"), QStringLiteral("N_A.pdf"), QStringLiteral("N_B.pdf"),
                             QStringLiteral("N_Document_3.pdf"), QStringLiteral("N_Document_4.pdf"),
                             QStringLiteral("N_Document_6.pdf")};
  EXPECT_EQ(Contenu(), attendus);
  EXPECT_EQ(FCible->FichiersEcrits().size(), 6);
  EXPECT_TRUE(FMessages->Appels.empty());
  for (const QString& nom : attendus) {
    const test::TLecturePDF pdf = test::LirePDF(Fichier(nom), cSuite, QStringLiteral("ressource-") + nom.chopped(4));
    EXPECT_EQ(pdf.Pages, 1) << nom.toStdString();
    EXPECT_TRUE(pdf.Texte.contains(QStringLiteral("Bloc 2"))) << nom.toStdString();
  }
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(CiblePDFEssai, UnFichierImpossibleLesAutresEcrits) {
  FCible->OptionsPDF().SetUnDocumentParRessource(true);
  Sources({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 1);
  // A folder stands under the second name: the file cannot take it.
  ASSERT_TRUE(QDir(FDossier.path()).mkdir(QStringLiteral("N_B.pdf")));
  EXPECT_FALSE(FCible->Lancer());
  EXPECT_EQ(FCible->FichiersEnEchec(), QStringList{Fichier(QStringLiteral("N_B.pdf"))});
  ASSERT_EQ(FMessages->Appels.size(), 1u);
  EXPECT_EQ(FMessages->Appels[0].Type, TypeMessageSimple::tmsErreur);
  EXPECT_EQ(FMessages->Appels[0].Texte, QStringLiteral("Vérifiez qu'il n'est pas déjà ouvert par un autre programme."));
  EXPECT_EQ(FMessages->Appels[0].Titre, QStringLiteral("Création de  \"N_B.pdf\" impossible!"));
  // The others are written; no temporary file stays.
  EXPECT_EQ(Contenu(), (QStringList{QStringLiteral("N_A.pdf"), QStringLiteral("N_B.pdf"), QStringLiteral("N_C.pdf")}));
  EXPECT_TRUE(QFileInfo(Fichier(QStringLiteral("N_B.pdf"))).isDir());
  test::LirePDF(Fichier(QStringLiteral("N_C.pdf")), cSuite, QStringLiteral("apres-echec"));
}

TEST_F(CiblePDFEssai, DialogueAnnuleOuAbsentEspaceRestreintArretUtilisateur) {
  Sources({QStringLiteral("A"), QStringLiteral("B")}, 2);
  // Cancelled: no file, no generation.
  FDialogues.Reponse = false;
  EXPECT_FALSE(FCible->Lancer());
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  {
    // Without the screens' dialogs: cancelled too.
    IDialoguesFichiersImpression* precedents = DefinirDialoguesFichiersImpression(nullptr);
    EXPECT_FALSE(FCible->Lancer());
    DefinirDialoguesFichiersImpression(precedents);
  }
  EXPECT_TRUE(Contenu().isEmpty());

  // Too small a page: the message, before any file exists.
  FDialogues.Reponse = true;
  FRapport.Options().MargesPage().SetHaut(11);
  FRapport.Options().MargesPage().SetBas(11);
  EXPECT_THROW(FCible->Lancer(), EExceptionImpressionEspaceRestreint);
  EXPECT_TRUE(Contenu().isEmpty());
  FRapport.Options().MargesPage().SetHaut(1);
  FRapport.Options().MargesPage().SetBas(1);

  // A user stop while the files are written: the stopped file is not left,
  // the one finished before stays whole.
  FCible->OptionsPDF().SetUnDocumentParRessource(true);
  FRapport.GenererPages();
  FRapport.ValiderGenerationPage();
  ASSERT_EQ(FRapport.NumeroDernierePage(), 2);
  Ptr<TProgressionArret> arret = Nouveau<TProgressionArret>();
  FRapport.SetProgression(arret);
  EXPECT_THROW(FCible->Lancer(), EExceptionImpressionInterruption);
  EXPECT_EQ(Contenu(), QStringList{QStringLiteral("N_A.pdf")});
  EXPECT_TRUE(FMessages->Appels.empty());
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_EQ(FCible->PDFPrinter(), nullptr);
  test::LirePDF(Fichier(QStringLiteral("N_A.pdf")), cSuite, QStringLiteral("avant-arret"));
}

TEST_F(CiblePDFEssai, GenerationVersUnFlux) {
  Sources({QStringLiteral("A")}, 2);
  TCibleRapportGenerationPDF generation(&FRapport);
  EXPECT_THROW(
      {
        try {
          generation.Lancer();
        } catch (const EExceptionImpression& e) {
          EXPECT_EQ(e.Message(), QStringLiteral("TCibleRapportGenerationPDF ne gère pas Lancer"));
          throw;
        }
      },
      EExceptionImpression);
  FRapport.SetCibleCourante(&generation, TypeCibleRapport::impCiblePDF);
  generation.OptionsPDF().SetPDFModifiable(true);
  FRapport.GenererPages();
  FRapport.ValiderGenerationPage();
  generation.InitPDF(false);
  // A document without pages gives nothing.
  TMemoryStream vide;
  EXPECT_FALSE(generation.GenererUnDocumentPDF(TDocument(QStringLiteral("vide")), &vide));
  EXPECT_EQ(vide.Size(), 0);
  // Behind what the stream held.
  TMemoryStream flux;
  flux.Write("xyz", 3);
  ASSERT_TRUE(generation.GenererUnDocumentPDF(generation.ListeDocuments().DocumentUnique(), &flux));
  ASSERT_GT(flux.Size(), 3);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flux.Memory()) + 3, 5), QByteArray("%PDF-"));
  // A stream that refuses: the error propagates from the generation target.
  TFluxDefaillant defaillant(100);
  EXPECT_THROW(generation.GenererUnDocumentPDF(generation.ListeDocuments().DocumentUnique(), &defaillant),
               EStreamError);
  // In memory without a stream.
  ASSERT_TRUE(generation.GenererUnDocumentPDF(generation.ListeDocuments().DocumentUnique(), nullptr));
  EXPECT_TRUE(generation.PDFPrinter()->Memoire().startsWith("%PDF-"));
  generation.LibererPDF();
  FRapport.LibererPages();
  FRapport.SetCibleCourante(FCible.get(), TypeCibleRapport::impCiblePDF);
}

TEST_F(CiblePDFEssai, AvecUneImprimantePagesALaTailleEnregistree) {
  test::TImprimantesEssai imprimantes(300);
  TCibleRapportPDF cible(&FRapport);
  ASSERT_TRUE(cible.ImprimanteDisponible());
  cible.OptionsPDF().RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
  cible.OptionsPDF().SetPDFModifiable(true);
  FRapport.SetCibleCourante(&cible, TypeCibleRapport::impCiblePDF);
  FRapport.Options().SetOrientation(P::poPortrait);
  FRapport.AjouterSourceImprimable(std::make_unique<test::TSourceEssai>(QStringLiteral("A"), P::poPortrait));
  FRapport.AjouterSourceImprimable(std::make_unique<test::TSourceEssai>(QStringLiteral("B"), P::poLandscape));
  new test::TImprimableEssai(&FRapport, QStringLiteral("Bloc"), {{QSize(1200, 1500)}});
  FDialogues.Nom = QStringLiteral("imprimante");
  ASSERT_TRUE(cible.Lancer());
  const test::TLecturePDF pdf = test::LirePDF(Fichier(QStringLiteral("imprimante.pdf")), cSuite,
                                              QStringLiteral("imprimante"));
  ASSERT_EQ(pdf.TaillesPages.size(), 2u);
  EXPECT_NEAR(pdf.TaillesPages[0].width(), 595.28, 0.5);
  EXPECT_NEAR(pdf.TaillesPages[0].height(), 841.89, 0.5);
  EXPECT_NEAR(pdf.TaillesPages[1].width(), 841.89, 0.5);
  EXPECT_NEAR(pdf.TaillesPages[1].height(), 595.28, 0.5);
  FRapport.SetCibleCourante(FCible.get(), TypeCibleRapport::impCiblePDF);
}

}  // namespace
}  // namespace ks
