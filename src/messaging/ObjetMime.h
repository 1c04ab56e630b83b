// MIME entities and the HTML mail built on them: the 7-bit text the SMTP
// client sends as it is.
//
// TObjetMime is one entity: its header lines, and either a content or
// sub-entities between a boundary. Written out, each header line is folded
// after every "; " (the rest on a tab line), its words holding characters
// above ASCII are written as RFC 2047 "Q" encoded words of UTF-8 (at most 75
// characters each; neighbours joined into one word when that costs less than
// 12 characters), and a line that would pass 78 columns is folded at a blank
// (never above 998).
//
// TCourrierHtml is an HTML mail: "multipart/mixed" (the mail) holding
// "multipart/related" (Corps) holding "text/html" (SectionHtml); each level
// with one sub-entity is written as that sub-entity, so a mail without
// attachment is its HTML entity carrying the mail headers. Pictures shown by
// the HTML ("cid:") go into Corps, attachments into the mail. A header value
// holding CR or LF, a malformed address and an attachment that could not be
// read make the mail's writing fail with its own message, before any byte
// is sent.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <vector>

#include "core/objects/Objet.h"

class QIODevice;

namespace ks {

struct TypeParametresSmtp;

class TObjetMime : public TObject {
  KS_CLASSE_DECLAREE(TObjetMime, TObject)
 public:
  // Header "Content-Type: " + ATypeMedia, and "Content-Transfer-Encoding: "
  // + ACodage when ACodage is not empty.
  TObjetMime(const QString& ATypeMedia, const QString& ACodage);
  ~TObjetMime() override;

  void AjouterEntete(const QString& AEntete);
  // A new sub-entity, owned, appended.
  TObjetMime* AjouterSection(const QString& ATypeMedia, const QString& ACodage);

  const QStringList& Entetes() const { return FEntetes; }
  const QString& Contenu() const { return FContenu; }
  void SetContenu(const QString& AContenu) { FContenu = AContenu; }
  TObjetMime* Section(int AIndice) const { return FSections.at(size_t(AIndice)).get(); }
  int NombreSections() const { return int(FSections.size()); }
  const QString& Separateur() const { return FSeparateur; }
  void SetSeparateur(const QString& ASeparateur) { FSeparateur = ASeparateur; }
  bool ReduireSiUneSeuleSection() const { return FReduireSiUneSeuleSection; }
  void SetReduireSiUneSeuleSection(bool AValeur) { FReduireSiUneSeuleSection = AValeur; }

  // The written entity: AEntetesSuplementaires after its own headers, and
  // with AConteneur "MIME-Version: 1.0" first and the preamble sentence.
  virtual QString EnChaine(const QStringList& AEntetesSuplementaires, bool AConteneur) const;

  // Base64 of the whole device from its start, a CR LF every 76 characters.
  // False when the device cannot be read (AErreur: why).
  static bool EncoderEnBase64(QIODevice* AFlux, QString& AResultat, QString& AErreur);
  static QString EncoderEnBase64(const QByteArray& AOctets);

  // One header line as written: folded after "; ", its words encoded, long
  // lines folded at blanks; the lines joined by CR LF, without the last.
  static QString EcrireLigneEntete(const QString& ALigne);

 protected:
  QStringList FEntetes;
  QString FContenu;
  std::vector<std::unique_ptr<TObjetMime>> FSections;
  QString FSeparateur;
  bool FReduireSiUneSeuleSection = false;
};

class TCourrierHtml : public TObjetMime {
  KS_CLASSE_DECLAREE(TCourrierHtml, TObjetMime)
 public:
  enum class TypeDestinataire { Direct, EnCopie, EnCopieCachee };

  explicit TCourrierHtml(const QString& ASeparateur);

  void AjouterDestinataire(const QString& ADestinataire, TypeDestinataire AType);
  void AjouterDestinataire(const QStringList& ADestinataires, TypeDestinataire AType);
  void AjouterEntetePersonnalise(const QString& AEntete);
  const QStringList& Destinataires(TypeDestinataire AType) const { return FDestinataires[int(AType)]; }

  // The whole mail text. Raises Exception with the mail's own fault: a
  // header value holding CR or LF, a malformed address, an attachment that
  // could not be read.
  QString EntetesEtContenu(const TypeParametresSmtp& AParametres) const;
  // The bare addresses of the three lists, sorted, each once.
  QStringList AdressesDestinataires() const;

  // Display form of AEmail's addresses (split at ";") with APrenom + ANom.
  static QStringList FormerAdresseEMail(const QString& APrenom, const QString& ANom, const QString& AEmail);
  // "Wed, 30 Dec 2026 07:45:00 +0100": the moment in AZone.
  static QString GetDateRfc822(const QDateTime& AMoment, const QTimeZone& AZone);
  // Now, in the machine's zone.
  static QString GetDateRfc822();
  static QString ExtraireExtension(const QString& ANomCompletFichier);
  static QString TypeMediaDeNom(const QString& ANomFichier);
  static QString DebutHTML(const QString& ATitre);
  static QString FinHTML();

  // An attachment: the device's bytes (none: an empty one) under
  // ANomPieceJointe made a safe file name.
  TObjetMime* AjouterPieceJointe(QIODevice* APieceJointe, const QString& ANomPieceJointe);
  // The file AChemin as an attachment under its own name.
  TObjetMime* AjouterFichierJoint(const QString& AChemin);
  // A picture the HTML shows as "cid:" + AIdentifiant, inside Corps.
  TObjetMime* AjouterImageIncorporee(QIODevice* AImage, const QString& ANomImage, const QString& AIdentifiant);

  TObjetMime* Corps() const { return Section(0); }
  TObjetMime* SectionHtml() const { return Corps()->Section(0); }
  // Written: characters out of ASCII become entities, line endings CR LF.
  QString ContenuHtml() const;
  void SetContenuHtml(const QString& AHtml);

  const QString& Titre() const { return FTitre; }
  void SetTitre(const QString& ATitre) { FTitre = ATitre; }
  const QString& NomMailer() const { return FNomMailer; }
  void SetNomMailer(const QString& ANom) { FNomMailer = ANom; }
  const QString& Identifiant() const { return FIdentifiant; }
  void SetIdentifiant(const QString& AIdentifiant) { FIdentifiant = AIdentifiant; }
  const QString& DateRfc822() const { return FDateRfc822; }
  const QString& DeLaPartDe() const { return FDeLaPartDe; }
  void SetDeLaPartDe(const QString& AValeur) { FDeLaPartDe = AValeur; }

  // Turns the mail into its archive copy to AAdresseCopie (";"-separated);
  // AMaintenant is the time its banner shows.
  void CreerCopieDeSauvegarde(const QString& AAdresseCopie, const QDateTime& AMaintenant);
  void CreerCopieDeSauvegarde(const QString& AAdresseCopie);
  virtual void Finaliser(const QString& ADateRfc822) { FDateRfc822 = ADateRfc822; }

 private:
  TObjetMime* AjouterBase64(TObjetMime* AParent, QIODevice* AFlux, const QString& ANom, const QString& ADisposition,
                            const QString& AIdentifiant);

  QStringList FDestinataires[3];
  QString FTitre;
  QString FNomMailer;
  QString FIdentifiant;
  QString FDateRfc822;
  QString FDeLaPartDe;
  QStringList FEntetesSup;
  QStringList FErreurs;  // the faults met while building, raised when written
};

}  // namespace ks
