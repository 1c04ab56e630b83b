// The check of every PDF file a test writes, by the programs a user would
// open it with: qpdf (its structure, its encryption and permissions, its
// passwords) and poppler (pdfinfo: pages, sizes, producer; pdftotext: the
// texts; pdftoppm: the pages as PNG artefacts a person can look at, under
// build/<preset>/artefacts/impression/<suite>/).
//
// An encrypted file is read with the password given; its text is read from a
// copy qpdf decrypted (some poppler builds refuse the text of a file that
// denies copying).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "impression/testing/BancImpression.h"

namespace ks::test {

struct TSortieOutilPDF {
  int Code = -1;
  QString Sortie;
  QString Erreurs;
};

// Runs AProgramme (found on the PATH) with AArguments; Code -1 when it could
// not run or did not end within a minute.
inline TSortieOutilPDF ExecuterOutilPDF(const QString& AProgramme, const QStringList& AArguments) {
  TSortieOutilPDF sortie;
  const QString chemin = QStandardPaths::findExecutable(AProgramme);
  if (chemin.isEmpty()) {
    sortie.Erreurs = AProgramme + QStringLiteral(" introuvable");
    return sortie;
  }
  QProcess processus;
  processus.start(chemin, AArguments);
  if (!processus.waitForStarted() || !processus.waitForFinished(60000)) {
    processus.kill();
    processus.waitForFinished();
    return sortie;
  }
  sortie.Code = processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1;
  sortie.Sortie = QString::fromUtf8(processus.readAllStandardOutput());
  sortie.Erreurs = QString::fromUtf8(processus.readAllStandardError());
  return sortie;
}

// What the peers read of a PDF file.
struct TLecturePDF {
  // qpdf --check passed without warnings.
  bool Valide = false;
  int Pages = 0;
  // Each page's size in points, in order.
  std::vector<QSizeF> TaillesPages;
  QString Producer;
  QString Author;
  // pdfinfo's "Encrypted:" line ("no", or "yes (print:yes copy:no ...)").
  QString Chiffrement;
  // qpdf --show-encryption (empty when not encrypted).
  QString DetailChiffrement;
  // The texts of every page.
  QString Texte;
  // The PNG pages written.
  QStringList Images;
};

// The value of "AClef:" in pdfinfo's output.
inline QString ValeurPdfinfo(const QString& ASortie, const QString& AClef) {
  const QRegularExpression ligne(QStringLiteral("^") + QRegularExpression::escape(AClef) +
                                     QStringLiteral(":\\s*(.*)$"),
                                 QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = ligne.match(ASortie);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Reads AFichier through the peers with AMotDePasse (empty: none), each
// step checked (EXPECT), its pages kept as <ASuite>/<AArtefact>-<n>.png.
inline TLecturePDF LirePDF(const QString& AFichier, const QString& ASuite, const QString& AArtefact,
                           const QString& AMotDePasse = QString()) {
  TLecturePDF lecture;
  const QStringList motDePasse =
      AMotDePasse.isEmpty() ? QStringList() : QStringList{QStringLiteral("--password=") + AMotDePasse};
  const TSortieOutilPDF controle = ExecuterOutilPDF(QStringLiteral("qpdf"), QStringList{"--check"} + motDePasse
                                                                                << AFichier);
  lecture.Valide = controle.Code == 0;
  EXPECT_EQ(controle.Code, 0) << AFichier.toStdString() << "\n" << controle.Sortie.toStdString()
                              << controle.Erreurs.toStdString();

  const QStringList upw = AMotDePasse.isEmpty() ? QStringList() : QStringList{QStringLiteral("-upw"), AMotDePasse};
  const TSortieOutilPDF info =
      ExecuterOutilPDF(QStringLiteral("pdfinfo"), upw + QStringList{"-f", "1", "-l", "100000", AFichier});
  EXPECT_EQ(info.Code, 0) << info.Erreurs.toStdString();
  lecture.Pages = ValeurPdfinfo(info.Sortie, QStringLiteral("Pages")).toInt();
  lecture.Producer = ValeurPdfinfo(info.Sortie, QStringLiteral("Producer"));
  lecture.Author = ValeurPdfinfo(info.Sortie, QStringLiteral("Author"));
  lecture.Chiffrement = ValeurPdfinfo(info.Sortie, QStringLiteral("Encrypted"));
  const QRegularExpression taille(QStringLiteral("^Page\\s+\\d+ size:\\s*([0-9.]+) x ([0-9.]+) pts"),
                                  QRegularExpression::MultilineOption);
  for (auto it = taille.globalMatch(info.Sortie); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    lecture.TaillesPages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }

  QTemporaryDir temporaire;
  QString lisible = AFichier;
  if (!lecture.Chiffrement.startsWith(QStringLiteral("no"))) {
    lecture.DetailChiffrement =
        ExecuterOutilPDF(QStringLiteral("qpdf"), QStringList{"--show-encryption"} + motDePasse << AFichier).Sortie;
    lisible = temporaire.path() + QStringLiteral("/clair.pdf");
    const TSortieOutilPDF clair =
        ExecuterOutilPDF(QStringLiteral("qpdf"), QStringList{"--decrypt"} + motDePasse << AFichier << lisible);
    EXPECT_EQ(clair.Code, 0) << clair.Erreurs.toStdString();
  }
  const TSortieOutilPDF texte = ExecuterOutilPDF(QStringLiteral("pdftotext"), {"-layout", lisible, "-"});
  EXPECT_EQ(texte.Code, 0) << texte.Erreurs.toStdString();
  lecture.Texte = texte.Sortie;

  // The pages as a person sees them, at 50 per inch.
  const QString dossier = DossierArtefactsImpression(ASuite);
  for (const QFileInfo& ancienne :
       QDir(dossier).entryInfoList({AArtefact + QStringLiteral("-*.png")}, QDir::Files))
    QFile::remove(ancienne.filePath());
  const TSortieOutilPDF images = ExecuterOutilPDF(
      QStringLiteral("pdftoppm"), upw + QStringList{"-r", "50", "-png", AFichier, dossier + u'/' + AArtefact});
  EXPECT_EQ(images.Code, 0) << images.Erreurs.toStdString();
  for (const QFileInfo& image :
       QDir(dossier).entryInfoList({AArtefact + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
    lecture.Images << image.filePath();
  EXPECT_EQ(lecture.Images.size(), lecture.Pages) << AFichier.toStdString();
  return lecture;
}

// qpdf --requires-password: 0 when a password is needed to open AFichier, 2
// when it is not encrypted, 3 when it is encrypted with an empty user password.
inline int ExigeMotDePassePDF(const QString& AFichier) {
  return ExecuterOutilPDF(QStringLiteral("qpdf"), {"--requires-password", AFichier}).Code;
}

// Whether qpdf opens AFichier with AMotDePasse.
inline bool OuvrePDFAvec(const QString& AFichier, const QString& AMotDePasse) {
  return ExecuterOutilPDF(QStringLiteral("qpdf"), {"--check", "--password=" + AMotDePasse, AFichier}).Code == 0;
}

}  // namespace ks::test
