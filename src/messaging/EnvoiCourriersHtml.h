// Batch sending of HTML mails: every mail of a list in one SMTP session,
// each followed, when the settings ask, by its archive copy.
//
// The result counts the mails sent and failed, keeps the failed recipients
// and one child error per failed mail, and each mail's outcome by its
// Message-ID: sent, refused (the server's answer), not sent (never tried, or
// cut before its data ended), uncertain (its data ended and no answer came:
// the server may hold it). A mail whose writing fails (a line ending in a
// header value, a malformed address, an attachment that could not be read)
// fails alone. A failure of the session itself (connection, TLS,
// authentication, a 421, the link lost) stops the batch: the rest is not
// sent, and the result becomes an error carrying the partial result.
//
// Nothing is sent twice: the refused and not-sent mails stay in the result
// (their Message-ID, date aside, unchanged) and can be taken into a new
// batch with Reprendre; the uncertain ones only when the caller asks. Nothing
// is written to disk: a process that stops during a send keeps no trace of
// it, and its caller, which alone knows the mails, must treat every mail of
// that send as uncertain.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"
#include "core/serialisation/Resultat.h"
#include "messaging/ClientSmtp.h"
#include "messaging/ObjetMime.h"

namespace ks {

struct IAttenteRetourAsynchrone;
struct IProgression;
class TCustomTraceur;

class TResultatEnvoiCourriersHtml : public TResultat {
  KS_CLASSE_DECLAREE(TResultatEnvoiCourriersHtml, TResultat)
 public:
  using TypeIssue = TClientSmtp::TypeIssueEnvoi;
  struct TIssueCourrier {
    QString Identifiant;  // the Message-ID, without angle brackets
    TypeIssue Issue;
    QString Message;  // why it failed; empty when sent
  };

  TResultatEnvoiCourriersHtml(bool AAutoLiberation = true) : TResultat(AAutoLiberation) {}

  QString GetMessage() override;
  bool EstErreur() override { return FNombreEchecs > 0; }

  int32_t NombreEnvois() const { return FNombreEnvois; }
  int32_t NombreEchecs() const { return FNombreEchecs; }
  // Sorted, each once.
  const QStringList& DestinatairesEnEchec() const { return FDestinatairesEnEchec; }
  // One per mail of the batch, in its order.
  const std::vector<TIssueCourrier>& Issues() const { return FIssues; }
  // The mails not delivered still held (taken by Reprendre).
  int NombreCourriersRetenus() const { return int(FRetenus.size()); }

  // The result of a batch: AResultat itself, or the partial result a
  // session's failure carries; none for the empty list.
  static TResultatEnvoiCourriersHtml* Detail(IResultat* AResultat);

 private:
  friend class TEnvoiCourriersHtml;
  void NoterEchec(const QStringList& ADestinataires, const QString& AMessage);

  int32_t FNombreEnvois = 0;
  int32_t FNombreEchecs = 0;
  QStringList FDestinatairesEnEchec;
  std::vector<TIssueCourrier> FIssues;
  struct TRetenu {
    std::unique_ptr<TCourrierHtml> Courrier;
    TypeIssue Issue;
  };
  std::vector<TRetenu> FRetenus;
};

class TEnvoiCourriersHtml : public TObject {
  KS_CLASSE_DECLAREE(TEnvoiCourriersHtml, TObject)
 public:
  TEnvoiCourriersHtml(const QString& ANomGeneriqueProduit, const QString& ANomProduitEtVersion);
  ~TEnvoiCourriersHtml() override;

  // A new mail of the list, with its boundary, X-Mailer and Message-ID.
  template <class TCourrier = TCourrierHtml>
  TCourrier* CreerCourrier() {
    auto courrier = std::make_unique<TCourrier>(ProchainSeparateur());
    TCourrier* resultat = courrier.get();
    Ajouter(std::move(courrier));
    return resultat;
  }
  TCourrierHtml* CourrierHtml(int AIndice) const { return FCourriers.at(size_t(AIndice)).get(); }
  TCourrierHtml* GetCourriersHtml(int AIndice) const { return CourrierHtml(AIndice); }
  int NombreCourriersHtml() const { return int(FCourriers.size()); }
  void SetProgression(IProgression* AProgression);

  // The mails AResultat holds back, refused and not sent, and with
  // AAvecIncertains the uncertain ones, appended with their Message-ID;
  // AResultat no longer holds them. The number taken.
  int Reprendre(TResultatEnvoiCourriersHtml& AResultat, bool AAvecIncertains);

  // Sends every mail and empties the list. Raises Exception "Erreur interne
  // (réentrance)" during a send.
  Ptr<IResultat> EnvoyerTout(const TypeParametresSmtp& AParametres, IAttenteRetourAsynchrone* AAttente,
                             TCustomTraceur* ATraceur);

  const QString& PartieVariable() const { return FPartieVariable; }

 private:
  QString ProchainSeparateur() const;
  void Ajouter(std::unique_ptr<TCourrierHtml> ACourrier);

  std::vector<std::unique_ptr<TCourrierHtml>> FCourriers;
  QString FPartieVariable;
  QString FNomMailer;
  QString FSuffixeMessageId;
  TClientSmtp* FClientSmtp = nullptr;
  Ptr<IProgression> FProgression;
};

}  // namespace ks
