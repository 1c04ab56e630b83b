// The journal consultation page ("log.html" of the console): from the
// machine itself, lists the journals of a TListeJournauxHttp, switches one
// on or off, lists the dated files of a journal, serves one of them as it is
// and deletes one.
//
// Parameters: "n" the journal, "a" the action ("activer", "desactiver",
// "effacer"), "d" a file name without folder or extension. The pages are
// bare HTML fragments (no content type set). A value of the request goes
// into a page percent-encoded inside a link and HTML-escaped as text; "d" is
// taken only when it is one of the files the journal's page lists, so a
// name can neither leave the journal's folder nor name a file the page
// would not show.
//
// Only a client on the machine itself (its socket address 127.0.0.1 or
// ::1, not through a proxy) gets past the check; any other gets 403. With
// the console's sessions, a request without an open session gets 401.
//
// Threads: the main thread (one request at a time: the journal named by the
// request is kept while it is answered).
#pragma once

#include <QString>
#include <QStringList>

#include "http/webfiles/TraitementsFichiersHttp.h"

namespace ks {

class TListeJournauxHttp;
class TSessionsConsoleHttp;
struct IAdministrationJournal;

class TTraitementRequeteConsultationJournalHttp : public TTraitementRequeteHttpFichier {
  KS_CLASSE_DECLAREE(TTraitementRequeteConsultationJournalHttp, TTraitementRequeteHttpFichier)
 public:
  // AListeJournauxHttp, ASessions (nil: no login asked): not owned.
  explicit TTraitementRequeteConsultationJournalHttp(TListeJournauxHttp* AListeJournauxHttp,
                                                     TSessionsConsoleHttp* ASessions = nullptr);

  // 403 unless the socket's client is the loopback address, or when the
  // request came through a trusted proxy (whoever sent it is elsewhere);
  // then 401 without an open session.
  bool Verifier(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

  // The names a journal's page lists: its files without extension, those
  // that NomFichierValide would change left out.
  static QStringList NomsListes(IAdministrationJournal& AJournal);

 protected:
  // The file "d" of the current journal within its folder; empty when "d" is
  // not one of its listed names.
  QString GetNomFichier(IConnexionHttp* aConnexion) override;
  QString Racine() const override { return FRacineCourante; }
  // A journal's file is always sent whole.
  bool EstModifie(IConnexionHttp*, TDateTime) override { return true; }
  // The current journal's content type; empty without one.
  QString GetTypeMime(const QString& AExtension) override;

 private:
  void ComposerListeJournaux(IConnexionHttp* aConnexion, QString& APage);
  void ComposerListeFichiers(IConnexionHttp* aConnexion, IAdministrationJournal& AJournal, QString& APage);

  TListeJournauxHttp* FListeJournauxHttp;
  TSessionsConsoleHttp* FSessions;
  QString FNomCourant;
  QString FRacineCourante;
};

}  // namespace ks
