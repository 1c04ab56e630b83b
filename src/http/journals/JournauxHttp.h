// The journals of the HTTP server (the file journal base and what survives a
// crash: core/diagnostics/CustomJournal.h; the events: server/EvenementsHttp.h).
//
// TJournalHttp: an XML journal, one document a day (or month):
//   <?xml version="1.0" encoding="UTF-8"?><?xml-stylesheet href="Journaux/<name>.xsl" type="text/xsl"?><name>
//   <entry>
//   ...
//   </name>
// each entry written over the closing tag, which comes back after it.
//
// TJournalHttpEvenements: the answered requests, one empty element each:
//   <E H="hh:nn:ss" IP="..." M="..." URI="..." S="..." X="..." NS="..." NO="..." A="..." ERR="..." E="..." />
// in that order: H (local time), IP (client address) and M (the verb, letters
// only, others "?") always; URI (the routing URL, each "/" as two
// backslashes, anything but digits, letters, "." and backslash as "?") when
// the exchange named no call; S (status) when not 200; X (X-Forwarded-For:
// digits, ".", white space and square brackets kept) when present; NS, NO
// (session and order numbers) when not 0; A (the call's name), ERR (a
// refusal's reason), E (an exception's message) when not empty. Every value
// goes through EchapperValeurAttributXml, so no request value or message
// breaks the day's document. After its entry the exchange's tracking record
// is emptied.
//
// TTraceHttpCommun: the text of whole exchanges (no header, no closing text):
//   hh:nn:ss (#<exchange number>), <<<<...(49)
//   <verb> <routing URL><query> <HTTP version>
//   (empty line)
//   <the POST body, bytes of 128 and above as ".">
//   hh:nn:ss (#<exchange number>), >>>>...(49)
//   <the event's header text>
//   <the response stream as UTF-8, characters above 127 as "."; else its text>
// The body is written with the response, once the handler has said whether
// the exchange is sensitive (TSuiviConnexionHttp::ContenuSensible): for such
// an exchange the body and the response are each one line with their size.
// An exchange whose parameter "n" is "Traces" or the trace's own name (in any
// case) is not traced: reading the trace from the consultation page does not
// feed it.
//
// TTraceHttpICS: "hh:nn:ss : <message>", one line per TEvenementICS.
//
// Failures: as every journal, nothing raises into the caller; an entry that
// cannot be written is lost.
//
// Threads: the main thread. Ownership: as every journal (not self-freeing).
#pragma once

#include <QString>

#include "core/diagnostics/CustomJournal.h"
#include "core/diagnostics/JournalPeriodique.h"
#include "http/server/EvenementsHttp.h"

namespace ks {

class TJournalHttp : public TJournalHttpCommun {
  KS_CLASSE_DECLAREE(TJournalHttp, TJournalHttpCommun)
 public:
  // As TJournalHttpCommun; ANom is also the document element's name.
  TJournalHttp(const QString& ANom, const QString& ANomFichier, bool AQuotidien, int32_t ATailleMax,
               bool AAdministrable, const QString& APrefixe);

  // "text/xml".
  QString GetTypeContenu() override;

 protected:
  QString EnteteFichier() override;
  QString PiedFichier() override;

 private:
  QString FEntete;
  QString FPied;
};

class TJournalHttpEvenements : public TJournalHttp, public virtual IJournalHttp {
  KS_CLASSE_DECLAREE(TJournalHttpEvenements, TJournalHttp)
  KS_INTERFACES(IJournalHttp)
 public:
  using TJournalHttp::TJournalHttp;

  // The activations and the responses.
  bool AccepteEvenement(TEvenementHttp* aEvenement) override;
  // A response's entry; the other kinds write nothing.
  void EnregistrerEvenement(TEvenementHttp* aEvenement) override;

  // The entry of AConnexion's exchange (see the top).
  static QString TexteEntree(IConnexionHttp* AConnexion);
};

// The events journal as a statistics provider: its file of yesterday.
class TJournalHttpEvenementsStats : public TJournalHttpEvenements, public virtual IFournisseurLogStatistiques {
  KS_CLASSE_DECLAREE(TJournalHttpEvenementsStats, TJournalHttpEvenements)
  KS_INTERFACES(IFournisseurLogStatistiques)
 public:
  using TJournalHttpEvenements::TJournalHttpEvenements;

  QString GetCheminLogHier() override;
  QString GetNomRepertoireStatistiques() override { return FNomStatistiques; }
  void SetNomStatistiques(const QString& AValeur) { FNomStatistiques = AValeur; }

 private:
  QString FNomStatistiques;
};

class TTraceHttpCommun : public TJournalHttpCommun, public virtual IJournalHttp {
  KS_CLASSE_DECLAREE(TTraceHttpCommun, TJournalHttpCommun)
  KS_INTERFACES(IJournalHttp)
 public:
  using TJournalHttpCommun::TJournalHttpCommun;

  // The request's headers, its body, the response.
  bool AccepteEvenement(TEvenementHttp* aEvenement) override;
  void EnregistrerEvenement(TEvenementHttp* aEvenement) override;
};

// A free-text message for the message trace (raised by nothing here).
class TEvenementICS : public TEvenementHttp {
  KS_CLASSE_DECLAREE(TEvenementICS, TEvenementHttp)
 public:
  explicit TEvenementICS(const QString& AMessage)
      : TEvenementHttp(TypeGenreEvenementHttp::GEH_LogICS), FMessage(AMessage) {}
  const QString& GetMessage() const { return FMessage; }

 private:
  QString FMessage;
};

class TTraceHttpICS : public TJournalHttpCommun, public virtual IJournalHttp {
  KS_CLASSE_DECLAREE(TTraceHttpICS, TJournalHttpCommun)
  KS_INTERFACES(IJournalHttp)
 public:
  using TJournalHttpCommun::TJournalHttpCommun;

  bool AccepteEvenement(TEvenementHttp* aEvenement) override;
  void EnregistrerEvenement(TEvenementHttp* aEvenement) override;
};

}  // namespace ks
