// Fuzz target of what a request brings to the journal consultation page: the
// input is the query ("n=...&a=...&d=..."), answered from the machine itself
// for a journal with two files in its folder. Whatever it holds, the page
// carries no markup but its own (a request value is percent-encoded in a
// link and escaped as text), and no file outside the journal's folder goes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/testing/Fuzz.h"
#include "core/system/Stream.h"
#include "http/journals/ConsultationJournalHttp.h"
#include "http/journals/JournauxHttp.h"
#include "http/journals/ListeJournauxHttp.h"
#include "http/testing/EchangeEssai.h"

namespace {

struct TJournauxFuzz {
  QTemporaryDir Dossier;
  QString Dehors = Dossier.path() + QStringLiteral("/dehors.txt");
  // The list before the journal: the journal is freed first, the list's
  // references after.
  ks::TListeJournauxHttp Liste{nullptr};
  ks::Detenu<ks::TTraceHttpCommun> Trace = ks::NouveauDetenu<ks::TTraceHttpCommun>(
      QStringLiteral("Console_Traces"), Dossier.path() + QStringLiteral("/Traces/.txt"), true, 5, true, QString());

  TJournauxFuzz() {
    QDir().mkpath(Dossier.path() + QStringLiteral("/Traces"));
    Liste.AjouterJournal(Trace.get(), QString());
  }
  void Ecrire(const QString& AChemin) {
    QFile fichier(AChemin);
    if (fichier.open(QIODevice::WriteOnly)) fichier.write("x");
  }
};

// Every "<" of APage opens one of the page's own tags.
bool BalisesPropres(const QByteArray& APage) {
  for (qsizetype i = APage.indexOf('<'); i >= 0; i = APage.indexOf('<', i + 1)) {
    const QByteArray suite = APage.mid(i, 9);
    if (!suite.startsWith("<B>") && !suite.startsWith("</B>") && !suite.startsWith("<BR>") &&
        !suite.startsWith("<a href=") && !suite.startsWith("</a>"))
      return false;
  }
  // Nor does a link's value hold a blank, a quote or a bracket.
  for (qsizetype i = APage.indexOf("href="); i >= 0; i = APage.indexOf("href=", i + 1)) {
    const qsizetype fin = APage.indexOf('>', i);
    const QByteArray lien = APage.mid(i, fin - i);
    for (const char c : {' ', '"', '\'', '<', '\t', '\n'})
      if (lien.contains(c)) return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(ConsultationJournalHttp) {
  using namespace ks;
  static TJournauxFuzz journaux;
  journaux.Ecrire(journaux.Dehors);
  journaux.Ecrire(journaux.Dossier.path() + QStringLiteral("/Traces/2026-12-30.txt"));
  journaux.Ecrire(journaux.Dossier.path() + QStringLiteral("/Traces/a&b.txt"));
  const QString requete = u'?' + QString::fromUtf8(fuzz::Octets(Donnees, Taille));
  auto echange = test::EchangeEssai("GET", QStringLiteral("/log.html"), requete, {}, {}, {},
                                    {QStringLiteral("127.0.0.1"), QStringLiteral("51000"), true});
  echange->SetStatut(200, QStringLiteral("OK"));
  TTraitementRequeteConsultationJournalHttp page(&journaux.Liste);
  page.VerifierEtComposerReponse(echange.get());
  KS_FUZZ_VERIFIER(QFile::exists(journaux.Dehors));
  if (TStream* flux = echange->GetFluxReponse(); flux && echange->GetContentType().isEmpty()) {
    QByteArray octets(qsizetype(flux->Size()), Qt::Uninitialized);
    flux->SetPosition(0);
    flux->Read(octets.data(), int32_t(octets.size()));
    KS_FUZZ_VERIFIER(BalisesPropres(octets));
  }
}

KS_FUZZ_GRAINES(ConsultationJournalHttp) {
  Graines.append("");
  Graines.append("n=Console_Traces");
  Graines.append("n=Console_Traces&a=activer");
  Graines.append("n=Console_Traces&a=effacer&d=2026-12-30");
  Graines.append("n=Console_Traces&d=..%2Fdehors");
  Graines.append("n=Console_Traces&a=effacer&d=../dehors");
  Graines.append("n=%3Cscript%3E&a=x");
}
