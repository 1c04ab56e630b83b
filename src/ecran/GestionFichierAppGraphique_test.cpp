/*
 * Exercises the waiting window, the information messages and the two file dialogs through the
 * interface the program uses, on real Qt windows. A modal call does not return until its window
 * closes, so each such test first hands test::PendantModal a lambda that inspects and closes the
 * window, then makes the blocking call. What the lambda reads goes into captured locals, which are
 * checked once the call has returned. The fixture keeps the message stack in the extension
 * dictionary while a test runs, and gives each test its own temporary folder.
 */
#include "ecran/GestionFichierAppGraphique.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/Exception.h"
#include "ecran/controles/MessagesSkin.h"
#include "ecran/testing/BancEcran.h"
#include "ecran/testing/PendantModal.h"
#include "model/conteneurs/Conteneurs.h"

namespace ks {
namespace gestionfichierappgraphique_test {

const QString cSuite = QStringLiteral("GestionFichierAppGraphique");

// Packs options the way TProgressionFenetre::Option unpacks them: the enumerator's value is the
// bit's position, so an option of value 3 gives 1 << 3 = 8. The octet has room for positions 0 to
// 7 only.
uint8_t Options(std::initializer_list<TQSPatienceOption> AOptions) {
  uint8_t octet = 0;
  for (TQSPatienceOption option : AOptions) octet |= uint8_t(1u << uint8_t(option));
  return octet;
}

// The messages go to the program's skinned boxes.
class GestionFichierAppGraphiqueEssai : public test::TEssaiEcran {
 protected:
  // The member initialisers have run before this body, so Pile already exists when it is
  // registered.
  GestionFichierAppGraphiqueEssai() {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  // This body runs before the members are destroyed, so the dictionary entry is gone before the
  // fixture drops its own references to the stack and the messages.
  ~GestionFichierAppGraphiqueEssai() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  }

  // Declared before Pile, whose initialiser takes Messages.get(): members are built in declaration
  // order.
  Ptr<TGestionMessageSimpleSkin> Messages = Nouveau<TGestionMessageSimpleSkin>(true);
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  Ptr<TIHMGestionFichierAppGraphique> IHM = Nouveau<TIHMGestionFichierAppGraphique>();
  QTemporaryDir Dossier;

  // The watches of the gestures see their window closed and go.
  static void LaisserFinirLesGestes() { QTest::qWait(50); }

  // Creates an empty file in the temporary folder and returns its path. The local QFile closes
  // when the function returns, so no handle stays open while a dialog lists the folder.
  QString Fichier(const QString& ANom) {
    const QString chemin = Dossier.filePath(ANom);
    QFile fichier(chemin);
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    return chemin;
  }
};

TEST_F(GestionFichierAppGraphiqueEssai, LaFenetreDAttenteSuitSesOptionsEtRefuseDeSeFermer) {
  test::TPlancheContact planche(QStringLiteral("Patience"), 2);
  struct Cas {
    const char* Libelle;
    uint8_t Options;
    bool Infinie, Bouton;
  };
  // The two cases cover both kinds of gauge, and the window with and without its button.
  const Cas cas[] = {
      {"infinie", Options({TQSPatienceOption::QSPOInfinie}), true, false},
      {"pourcentage, interruption",
       Options({TQSPatienceOption::QSPOPourcentageProgression, TQSPatienceOption::QSPOAvecInterruption,
                TQSPatienceOption::QSPOInfoSecondaire}),
       false, true},
  };
  for (const Cas& c : cas) {
    Ptr<IProgression> progression;
    IHM->CreerProgression(QStringLiteral("Lecture de la base Essai.kal"), c.Options, progression);
    // IProgression gives no access to the widgets, so the checks on the bar and the button need
    // the concrete class.
    auto* fenetre = dynamic_cast<TProgressionFenetre*>(progression.get());
    ASSERT_TRUE(fenetre) << c.Libelle;
    EXPECT_EQ(progression->GetOptions(), c.Options);
    EXPECT_FALSE(progression->GetVisible());
    progression->SetTexteInfoProgression(QStringLiteral("Table des cours"));
    // The maximum goes from its default of 100 to 200, then 50 + 20 makes 70. All this is set
    // while the window is hidden, so the bar's 70 below shows that the values are kept until
    // display.
    progression->SetValeurMax(200);
    progression->SetValeur(50);
    progression->Progresser(20);
    EXPECT_EQ(progression->GetValeur(), 70u);
    progression->Afficher();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre->Fenetre()));
    EXPECT_TRUE(progression->GetVisible());
    EXPECT_EQ(fenetre->Fenetre()->windowModality(), Qt::ApplicationModal) << c.Libelle;
    EXPECT_GE(fenetre->Fenetre()->width(), 400);
    EXPECT_GE(fenetre->Fenetre()->height(), 80);
    // A QProgressBar whose minimum and maximum are both 0 draws a busy indicator, hence a zero
    // maximum as the sign of the endless gauge.
    EXPECT_EQ(fenetre->Barre()->maximum() == 0, c.Infinie) << c.Libelle;
    if (!c.Infinie) EXPECT_EQ(fenetre->Barre()->value(), 70);
    EXPECT_EQ(fenetre->BoutonInterrompre()->isVisible(), c.Bouton) << c.Libelle;
    // Closing is refused; only Masquer hides it.
    EXPECT_FALSE(fenetre->Fenetre()->close());
    EXPECT_TRUE(progression->GetVisible());
    if (c.Bouton) {
      EXPECT_FALSE(progression->GetInterrompu());
      QTest::mouseClick(fenetre->BoutonInterrompre(), Qt::LeftButton);
      EXPECT_TRUE(progression->GetInterrompu());
    }
    // Captured before Masquer, while the window is still laid out and shown.
    planche.Ajouter(QString::fromUtf8(c.Libelle), *fenetre->Fenetre());
    progression->Masquer();
    EXPECT_FALSE(progression->GetVisible());
    // Shown again, the request to stop is forgotten.
    progression->Afficher();
    EXPECT_FALSE(progression->GetInterrompu());
    // The window goes with its last reference.
    const QPointer<QWidget> garde = fenetre->Fenetre();
    // The raw pointer fenetre dangles from here on. QPointer resets itself when its QObject is
    // destroyed, so the destruction can be checked without touching the window.
    progression = nullptr;
    EXPECT_TRUE(garde.isNull()) << c.Libelle;
  }
  EXPECT_FALSE(planche.Enregistrer(cSuite).isEmpty());
}

TEST_F(GestionFichierAppGraphiqueEssai, ExceptionEtErreurEnMessageDInformation) {
  QString texte, titre;
  int affiches = 0;
  // Starts at -1, so that the 0 expected later can only have been read inside a box.
  int32_t rangPendant = -1;
  // Shared by both messages. The counter tells how many boxes were handled and numbers their
  // captures, Information1 then Information2.
  auto lire = [&](QWidget& AFenetre) {
    ++affiches;
    auto* dialogue = dynamic_cast<TQSDialogueMessage*>(&AFenetre);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Genre(), TypeDialogueMessage::tdmInformation);
    texte = dialogue->GetTexteMessage();
    titre = dialogue->GetTitreMessage();
    // The rank has to be read here, while the box is up: SignalerErreur has put the former one
    // back by the time it returns.
    rangPendant = RangBaseCourante();
    EXPECT_FALSE(test::EnregistrerArtefact(test::CaptureWidget(AFenetre), cSuite,
                                           QStringLiteral("Information%1").arg(affiches))
                     .isEmpty());
    // Closing the box ends its modal loop and lets the blocked call return.
    AFenetre.close();
  };
  test::PendantModal(lire);
  EXPECT_TRUE(IHM->GererException(Exception(QStringLiteral("Fichier inexistant ou inacessible (Essai.kal)"))));
  EXPECT_EQ(affiches, 1);
  EXPECT_EQ(texte, QStringLiteral("Fichier inexistant ou inacessible (Essai.kal)"));

  // While the error is up, the base utilities see rank 0; theirs comes back.
  EmpilerRangBaseCourante();
  // A rank other than 0 makes both changes visible: 3 becomes 0 during the box, then 3 again. The
  // push before and the pop at the end keep this rank from reaching other tests.
  FixerRangBaseCourante(3);
  test::PendantModal(lire);
  IHM->SignalerErreur(QStringLiteral("La base n'a pas pu être enregistrée."), QStringLiteral("Enregistrement"));
  EXPECT_EQ(affiches, 2);
  EXPECT_EQ(texte, QStringLiteral("La base n'a pas pu être enregistrée."));
  EXPECT_EQ(titre, QStringLiteral("Enregistrement"));
  EXPECT_EQ(rangPendant, 0);
  EXPECT_EQ(RangBaseCourante(), 3);
  // An empty text shows nothing.
  IHM->SignalerErreur(QString(), QStringLiteral("Enregistrement"));
  EXPECT_EQ(affiches, 2);
  EXPECT_EQ(RangBaseCourante(), 3);
  DepilerRangBaseCourante();
  LaisserFinirLesGestes();
}

TEST_F(GestionFichierAppGraphiqueEssai, LesDialoguesDeFichierFiltrentLesBases) {
  EXPECT_EQ(TIHMGestionFichierAppGraphique::FiltreBases(QStringLiteral(".kal")), QStringLiteral("Bases (*.kal)"));
  const QString existant = Fichier(QStringLiteral("Ancienne.kal"));

  // Saving: in the initial folder, the proposed name, the suffix added.
  QStringList filtres;
  QString dossier;
  // The dialog exists only during the call, so its filters and folder are copied out for the
  // checks that follow.
  test::PendantModal([&](QWidget& AFenetre) {
    auto* dialogue = qobject_cast<QFileDialog*>(&AFenetre);
    ASSERT_TRUE(dialogue);
    filtres = dialogue->nameFilters();
    dossier = dialogue->directory().absolutePath();
    EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Enregistrer la base sous"));
    EXPECT_FALSE(dialogue->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(test::EnregistrerArtefact(test::CaptureWidget(AFenetre), cSuite, QStringLiteral("Enregistrer"))
                     .isEmpty());
    // Given without a suffix, so the ".kal" of the resulting name comes from the dialog. No such
    // file exists yet, so no overwrite question opens a second modal box.
    dialogue->selectFile(QStringLiteral("Nouvelle"));
    // QFileDialog declares accept() protected while QDialog has it public. The cast makes the call
    // compile, and virtual dispatch still runs the file dialog's own version.
    static_cast<QDialog*>(dialogue)->accept();
  });
  // The proposed name carries a different folder on purpose: the dialog must open in the initial
  // folder all the same.
  QString nom = QStringLiteral("/ailleurs/Proposee.kal");
  ASSERT_TRUE(IHM->ChoisirFichierAEnregistrer(nom, QStringLiteral(".kal"), Dossier.path(),
                                              QStringLiteral("Enregistrer la base sous"), 0));
  EXPECT_EQ(filtres, QStringList{QStringLiteral("Bases (*.kal)")});
  EXPECT_EQ(dossier, QDir(Dossier.path()).absolutePath());
  EXPECT_EQ(nom, Dossier.filePath(QStringLiteral("Nouvelle.kal")));

  // Cancelled: the name stays.
  test::PendantModal([](QWidget& AFenetre) { static_cast<QDialog&>(AFenetre).reject(); });
  // The name is both input and output, so a cancelled dialog must leave it as it was.
  nom = QStringLiteral("Proposee.kal");
  EXPECT_FALSE(IHM->ChoisirFichierAEnregistrer(nom, QStringLiteral(".kal"), Dossier.path(), QString(), 0));
  EXPECT_EQ(nom, QStringLiteral("Proposee.kal"));

  // Opening: in the folder of the given file, existing files only.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QString suffixe;
  test::PendantModal([&](QWidget& AFenetre) {
    auto* dialogue = qobject_cast<QFileDialog*>(&AFenetre);
    ASSERT_TRUE(dialogue);
    filtres = dialogue->nameFilters();
    dossier = dialogue->directory().absolutePath();
    // The local starts as AnyFile, so finding ExistingFile afterwards proves that the dialog set
    // it.
    mode = dialogue->fileMode();
    suffixe = dialogue->defaultSuffix();
    EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_FALSE(test::EnregistrerArtefact(test::CaptureWidget(AFenetre), cSuite, QStringLiteral("Ouvrir"))
                     .isEmpty());
    // Must name a file that is really there, since a dialog in ExistingFile mode does not accept a
    // missing one.
    dialogue->selectFile(existant);
    static_cast<QDialog*>(dialogue)->accept();
  });
  // Absente.kal does not exist and only its folder counts: the dialog opens in Dossier, not in the
  // "/tmp" passed as initial folder.
  nom = Dossier.filePath(QStringLiteral("Absente.kal"));
  ASSERT_TRUE(IHM->ChoisirFichierAOuvrir(nom, QStringLiteral(".kal"), QStringLiteral("/tmp"), QString(), 0));
  EXPECT_EQ(filtres, QStringList{QStringLiteral("Bases (*.kal)")});
  EXPECT_EQ(dossier, QDir(Dossier.path()).absolutePath());
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(suffixe, QStringLiteral("kal"));
  EXPECT_EQ(nom, existant);
  LaisserFinirLesGestes();
}

}  // namespace gestionfichierappgraphique_test
}  // namespace ks
