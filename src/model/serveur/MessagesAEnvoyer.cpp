/*
 * Queues result messages per context and recipient, keeps them in an XML element and hands them
 * over once, when the recipient asks. AjouterMessage and ExtraireMessages work on the table in
 * memory, turn its lists into text through TFormateurTexteMessages and give the texts to Ecrire,
 * which replaces the stored element. Charger goes the other way, from element to text to list,
 * through LireListe. The message classes must be declared before a list is read, since objects are
 * made from their class names; the store's constructor does it. Without a root set first, Charger
 * and Ecrire do nothing.
 */
#include "model/serveur/MessagesAEnvoyer.h"

#include <cmath>
#include <memory>

#include <QStringDecoder>

#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The %s of each text are filled by position from the Format calls below:
// MiseAJourClientSpecifique takes six, in the order application, machine, date, time, client
// version, server version. Rewording a text must keep their number and order.
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, CleNonRenseignee, "Clé non renseignée")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, NoeudManquant, "Noeud manquant :%s")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, DoubleDeserialisation, "Double désérialisation des messages d'une même clé")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, EchecArchivage, "Echec de l'archivage du %s")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, EchecSauvegarde, "Echec de la sauvegarde de %s")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, TitreAvertissementSMS, "Votre contrat SMS arrive à échéance le %s")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, AvertissementSMS,
                    "Pour ne subir aucun interruption de service, le SPR doit renvoyer, au plus vite, le formulation "
                    "d'inscription accessible par la commande ")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, CommandeFormulaireSMS,
                    "Fichier > Imprimer le formulaire d'inscription pour l'envoi de SMS")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, MiseAJourClientSurDisqueDistant,
                    "Le %s installé sur le lecteur réseau (%s) n'est pas à jour par rapport au serveur.\r\nNous vous "
                    "conseillons d'installer la mise à jour %s sur ce lecteur réseau.")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, MiseAJourClientSpecifique,
                    "Le %s installé sur %s s'est connecté le %s à %s au serveur.\r\nSa version (%s) était antérieure "
                    "à celle du serveur (%s), nous vous conseillons de procéder à sa mise à jour.")
KS_CHAINE_RESSOURCE(MessagesAEnvoyer, ReinitialisationProfils,
                    "Suite à une erreur, vos utilisateurs administratifs ont dû être supprimés.")

namespace {

// These names are both written by Ecrire and looked up by Charger: changing one makes the stores
// already written unreadable or seemingly empty.
const QString cNoeudMessage = QStringLiteral("MESSAGE");
const QString cNoeudCle = QStringLiteral("CLE");
const QString cNoeudListe = QStringLiteral("LISTE");
constexpr char cSeparateurValeurs = '|';
const QByteArray cMarqueOrdreOctets("\xEF\xBB\xBF");

}  // namespace

// ---------------------------------------------------------------------------
// Messages

void TMessageAvecInfo::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  // Fields carry no name in the text and are found by position alone, so the base part comes first
  // here and in Deserialiser alike.
  TResultatAvecTitre::Serialiser(Formateur, Format);
  Formateur->EcrireString(FInfo);
}

void TMessageAvecInfo::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultatAvecTitre::Deserialiser(Formateur, Format);
  QString info;
  // Zero counts as read, so an empty info replaces the old one; only a negative result keeps
  // FInfo.
  if (Formateur->LireString(info) >= 0) FInfo = info;
}

QString TMessageEchecArchivage::GetMessage() { return Format(MessagesAEnvoyer_RS_EchecArchivage(), FInfo); }

QString TMessageEchecSauvegarde::GetMessage() { return Format(MessagesAEnvoyer_RS_EchecSauvegarde(), FInfo); }

// The date appears in the title only. GetMessage does not use FInfo, so two warnings with
// different dates have the same text and ContientMessage takes them for the same message.
QString TMessageAvertissementSMS::GetTitre() { return Format(MessagesAEnvoyer_RS_TitreAvertissementSMS(), FInfo); }

QString TMessageAvertissementSMS::GetMessage() {
  return MessagesAEnvoyer_RS_AvertissementSMS() + u'"' + MessagesAEnvoyer_RS_CommandeFormulaireSMS() +
         QStringLiteral("\".");
}

// Deserialiser must read these five values in this same order; a field added to one has to be
// added at the same place in the other.
void TMessageMiseAJourClient::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Serialiser(Formateur, Format);
  Formateur->EcrireString(FNomApplication);
  Formateur->EcrireString(FVersionClient);
  Formateur->EcrireString(FVersionServeur);
  Formateur->EcrireString(FPoste);
  Formateur->EcrireDateTime(FDateConnexion);
}

void TMessageMiseAJourClient::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Deserialiser(Formateur, Format);
  Formateur->LireString(FNomApplication);
  Formateur->LireString(FVersionClient);
  Formateur->LireString(FVersionServeur);
  Formateur->LireString(FPoste);
  // Read into a local first, so that a failed read leaves the connection date untouched.
  TDateTime date = 0;
  if (Formateur->LireDateTime(date) >= 0) FDateConnexion = date;
}

QString TMessageMiseAJourClientSurDisqueDistant::GetMessage() {
  return Format(MessagesAEnvoyer_RS_MiseAJourClientSurDisqueDistant(), FNomApplication.trimmed(), FPoste,
                FVersionServeur);
}

QString TMessageMiseAJourClientSpecifique::GetMessage() {
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  // The whole part is the day and the fraction the time: 45000.5 gives 45000 for the date, while
  // the time below is formatted from the full value, noon.
  const TDateTime jour(std::floor(FDateConnexion.Valeur));
  return Format(MessagesAEnvoyer_RS_MiseAJourClientSpecifique(), FNomApplication, FPoste,
                FormatDateTime(reglages.ShortDateFormat, jour, reglages),
                FormatDateTime(reglages.ShortTimeFormat, FDateConnexion, reglages), FVersionClient, FVersionServeur);
}

QString TMessageReinitialisationProfils::GetMessage() { return MessagesAEnvoyer_RS_ReinitialisationProfils(); }

// ---------------------------------------------------------------------------
// TListeMessagesParDestinataire

void TListeMessagesParDestinataire::Ajouter(IResultat* AMessage) {
  // A null message is ignored, so the list never holds one and the loops over it need no test.
  if (AMessage) FMessages.emplace_back(AMessage);
}

// Compares the texts as formatted now, neither classes nor titles: two messages of different
// classes with equal texts count as one.
bool TListeMessagesParDestinataire::ContientMessage(const QString& AMessage) const {
  for (const Ptr<IResultat>& m : FMessages)
    if (m->GetMessage() == AMessage) return true;
  return false;
}

void TListeMessagesParDestinataire::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TObjetSerialisable::Serialiser(Formateur, Format);
  // The count goes first because nothing marks the end of the list: the reader relies on it to
  // know when to stop.
  Formateur->EcrireInteger(int32_t(FMessages.size()));
  for (const Ptr<IResultat>& m : FMessages) Formateur->EcrireObjet(m.get(), Format);
}

void TListeMessagesParDestinataire::Deserialiser(IFormatter* Formateur,
                                                 const TCustomFormatSerialisationClass& Format) {
  TObjetSerialisable::Deserialiser(Formateur, Format);
  // Emptied before the count is read, so reading replaces the content and a count of zero or less
  // gives an empty list.
  FMessages.clear();
  int32_t nombre = 0;
  if (Formateur->LireInteger(nombre) < 0 || nombre <= 0) return;
  // A message takes at least its name and its count of results: a larger
  // number is forged.
  if (!Formateur->VerifierReste(int64_t(nombre) * 4)) return;
  // An object that offers no IResultat is skipped, so the list can end up shorter than nombre.
  for (int32_t i = 0; i < nombre; ++i)
    if (Ptr<IResultat> m = Supports<IResultat>(Formateur->LireObjetDerive(Format, TResultat::Class())))
      FMessages.push_back(std::move(m));
}

void TListeMessagesParDestinataire::Destroy() {
  FMessages.clear();
  TObjetSerialisable::Destroy();
}

// ---------------------------------------------------------------------------
// TFormateurTexteMessages

TFormateurTexteMessages::TFormateurTexteMessages(TStream* Flux, bool PossedeFlux, bool AStrict)
    : TCustomFormateurTexte(TypeEncodageFormateur::UTF8, QString(QChar(0xFEFF)), PossedeFlux, Flux),
      FStrict(AStrict) {}

int32_t TFormateurTexteMessages::EcrireTexte(const QString& ATexte) {
  // Tested before the base class writes, so nothing of a refused value reaches the stream. There
  // is no escaping. An empty text is allowed: it leaves a lone separator, which Decouper reads
  // back as a value of length 0.
  if (ATexte.contains(QLatin1Char(cSeparateurValeurs))) throw ErreurEcriture();
  return TCustomFormateurTexte::EcrireTexte(ATexte + QLatin1Char(cSeparateurValeurs));
}

// Runs once, at the first LireTexte or VerifierReste, and records offsets into FTexte instead of
// copying. "2|AB|" gives (0,1) and (2,2); "2|AB" gives the same pairs but sets
// FDernierSansSeparateur.
void TFormateurTexteMessages::Decouper() {
  // Set before the work: if the stream fails below, a later read does not try again but finds no
  // values.
  FDecoupe = true;
  TStream* flux = GetFlux();
  const int64_t taille = flux->Size();
  // Read takes a 32-bit length, so a larger size is refused before the casts below could truncate
  // it.
  if (taille < 0 || taille > int64_t(INT32_MAX)) throw ErreurLecture();
  FTexte.resize(qsizetype(taille));
  flux->SetPosition(0);
  if (taille > 0 && flux->Read(FTexte.data(), int32_t(taille)) != int32_t(taille)) throw ErreurLecture();
  // Removed before splitting, so that offsets start at the first value and the count is not read
  // with the mark stuck to it.
  if (FTexte.startsWith(cMarqueOrdreOctets)) FTexte.remove(0, cMarqueOrdreOctets.size());
  qsizetype debut = 0;
  for (;;) {
    // Searching raw bytes is sound: in UTF-8 every byte of a multi-byte character is 0x80 or
    // above, so a "|" byte is always the character itself.
    const qsizetype fin = FTexte.indexOf(cSeparateurValeurs, debut);
    if (fin < 0) break;
    FValeurs.emplace_back(debut, fin - debut);
    debut = fin + 1;
  }
  // What follows the last separator: nothing in a text this formatter wrote.
  if (debut < FTexte.size()) {
    FValeurs.emplace_back(debut, FTexte.size() - debut);
    FDernierSansSeparateur = true;
  }
}

// Returns the length in UTF-16 units, not bytes: "é" takes two bytes in FTexte and returns 1. A
// result of 0 is an empty value or, when not strict, also a read past the end.
int32_t TFormateurTexteMessages::LireTexte(QString& ATexte) {
  ATexte.clear();
  if (!FDecoupe) Decouper();
  // The second test refuses the unterminated tail only when its turn comes: strict, "1|X" still
  // gives "1", then fails on "X". FPosition does not move on a failure.
  if (FPosition >= FValeurs.size() || (FStrict && FDernierSansSeparateur && FPosition + 1 == FValeurs.size())) {
    if (FStrict) return EchecLecture();
    return 0;
  }
  const auto [debut, longueur] = FValeurs[FPosition++];
  // A value that begins with U+FEFF keeps it: only the text's first mark is the header.
  QStringDecoder decodeur(QStringConverter::Utf8,
                          QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  ATexte = decodeur(QByteArrayView(FTexte.constData() + debut, longueur));
  return int32_t(ATexte.size());
}

// Lets a reader check an announced count before looping on it. With "2|AB|CD|" and the first value
// read, 6 of the 8 bytes remain: asking for 4 succeeds, asking for 8 fails.
bool TFormateurTexteMessages::VerifierReste(int64_t Octets) {
  if (!FDecoupe) Decouper();
  const qsizetype reste = FPosition < FValeurs.size() ? FTexte.size() - FValeurs[FPosition].first : 0;
  if (Octets >= 0 && Octets <= reste) return true;
  EchecLecture();
  return false;
}

QString TFormateurTexteMessages::EcrireListe(TListeMessagesParDestinataire* AListe) {
  // The formatter owns the stream (second argument true), so flux is valid only while formateur
  // lives; the text is copied out before the return ends both.
  auto* flux = new TMemoryStream;
  Detenu<TFormateurTexteMessages> formateur = NouveauDetenu<TFormateurTexteMessages>(flux, true);
  TFSElements::Class().SerialiserObjet(static_cast<IFSTout*>(AListe), formateur.get());
  // fromUtf8 drops the leading byte-order mark, so the text starts directly with the count.
  return QString::fromUtf8(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

Ptr<TListeMessagesParDestinataire> TFormateurTexteMessages::LireListe(const QString& ATexte) {
  const QByteArray octets = ATexte.toUtf8();
  // The text comes without a mark, which Decouper accepts as well as one that has it.
  auto* flux = new TMemoryStream(std::vector<uint8_t>(octets.begin(), octets.end()));
  Detenu<TFormateurTexteMessages> formateur = NouveauDetenu<TFormateurTexteMessages>(flux, true);
  Ptr<TListeMessagesParDestinataire> liste = Nouveau<TListeMessagesParDestinataire>();
  // The list stops at its own count: for "0|X|" it reads the 0 and leaves "X", which the test
  // below then refuses.
  TFSElements::Class().DeserialiserObjet(static_cast<IFSTout*>(liste.get()), formateur.get());
  // Every value is the list's: anything after them is not a list written here.
  if (formateur->FPosition < formateur->FValeurs.size()) throw TCustomFormateur::ErreurLecture();
  return liste;
}

// ---------------------------------------------------------------------------

QString CleDestinataireMessage(uint8_t AGenre, int32_t AIdent) {
  // The casts make arg format plain unsigned numbers: a negative ident shows as its 32 bits, so
  // kind 1 with ident -1 gives "01_ffffffff".
  return QStringLiteral("%1_%2")
      .arg(uint32_t(AGenre), 2, 16, QLatin1Char('0'))
      .arg(uint32_t(AIdent), 8, 16, QLatin1Char('0'));
}

// A new message class has to be added here, or its name in a stored list cannot be turned back
// into an object.
void DeclarerMetaInfoMessagesAEnvoyer() {
  TMessageAvecInfo::Class().DeclarerMetaInfoClasse();
  TMessageEchecArchivage::Class().DeclarerMetaInfoClasse();
  TMessageEchecSauvegarde::Class().DeclarerMetaInfoClasse();
  TMessageAvertissementSMS::Class().DeclarerMetaInfoClasse();
  TMessageMiseAJourClient::Class().DeclarerMetaInfoClasse();
  TMessageMiseAJourClientSurDisqueDistant::Class().DeclarerMetaInfoClasse();
  TMessageMiseAJourClientSpecifique::Class().DeclarerMetaInfoClasse();
  TMessageReinitialisationProfils::Class().DeclarerMetaInfoClasse();
  TListeMessagesParDestinataire::Class().DeclarerMetaInfoClasse();
}

// ---------------------------------------------------------------------------
// TListeMessagesAEnvoyer

TListeMessagesAEnvoyer::TListeMessagesAEnvoyer() { DeclarerMetaInfoMessagesAEnvoyer(); }

TListeMessagesAEnvoyer::~TListeMessagesAEnvoyer() = default;

const QString& TListeMessagesAEnvoyer::NomNoeud() {
  static const QString nom = QStringLiteral("MESSAGES");
  return nom;
}

void TListeMessagesAEnvoyer::Charger() {
  // Without a root the messages in memory stay. With a root that has no messages element, the
  // table is replaced by an empty one.
  if (!FRacinePersistance) return;
  std::map<QString, Ptr<TListeMessagesParDestinataire>> lus;
  // The elements walked in code: no text of the store goes into a query.
  for (const TNoeudXml& noeud : FRacinePersistance.ElementsEnfants(NomNoeud()))
    for (const TNoeudXml& message : noeud.ElementsEnfants(cNoeudMessage)) {
      const TNoeudXml cle = message.PremierElementEnfant(cNoeudCle);
      // A missing key element and an empty one are treated alike.
      const QString texteCle = cle ? cle.Texte() : QString();
      if (texteCle.isEmpty()) throw ExceptionListeMessagesAEnvoyer(MessagesAEnvoyer_RS_CleNonRenseignee());
      const TNoeudXml liste = message.PremierElementEnfant(cNoeudListe);
      if (!liste) throw ExceptionListeMessagesAEnvoyer(Format(MessagesAEnvoyer_RS_NoeudManquant(), cNoeudListe));
      // The table spans all the messages elements found, so a key repeated in two of them is
      // refused too. Without this test, emplace would silently keep the first list.
      if (lus.contains(texteCle))
        throw ExceptionListeMessagesAEnvoyer(MessagesAEnvoyer_RS_DoubleDeserialisation());
      lus.emplace(texteCle, TFormateurTexteMessages::LireListe(liste.Texte()));
    }
  FListeMessages = std::move(lus);
}

std::map<QString, QString> TListeMessagesAEnvoyer::TextesListes() const {
  std::map<QString, QString> textes;
  for (const auto& [cle, liste] : FListeMessages) textes.emplace(cle, TFormateurTexteMessages::EcrireListe(liste.get()));
  return textes;
}

bool TListeMessagesAEnvoyer::AjouterMessage(const QString& AContexte, const QString& ADestinataire,
                                            IResultat* AMessage) {
  if (!AMessage) return false;
  // Holds the message for the whole call, so that one nobody else holds is released on every way
  // out, a duplicate or an exception included.
  const Ptr<IResultat> message(AMessage);
  // For example "/b/Lycee.kal|00_0000002a". The "|" is harmless here: the key has its own element
  // and never passes through EcrireTexte.
  const QString cle = AContexte + u'|' + ADestinataire;
  const auto existante = FListeMessages.find(cle);
  if (existante != FListeMessages.end() && existante->second->ContientMessage(message->GetMessage())) return false;
  // The key's list with the message, written before anything changes: a
  // message that cannot be stored leaves everything as it was.
  Ptr<TListeMessagesParDestinataire> liste = Nouveau<TListeMessagesParDestinataire>();
  // The messages are shared with the old list, not duplicated; the old list itself is left alone.
  if (existante != FListeMessages.end())
    for (const Ptr<IResultat>& m : existante->second->Messages()) liste->Ajouter(m.get());
  liste->Ajouter(message.get());
  std::map<QString, QString> textes = TextesListes();
  // Replaces the text TextesListes gave for the old list of this key, or adds one for a new key.
  textes[cle] = TFormateurTexteMessages::EcrireListe(liste.get());
  // Comes before the table changes: if it raises, the table still matches what is stored.
  Ecrire(textes);
  // A new list takes the key's place, so whoever still holds the previous one does not see the
  // added message.
  FListeMessages[cle] = liste;
  return true;
}

Ptr<TListeMessagesParDestinataire> TListeMessagesAEnvoyer::ExtraireMessages(std::span<const QString> AContextes,
                                                                           const QString& ADestinataire) {
  Ptr<TListeMessagesParDestinataire> resultat;
  bool trouve = false;
  for (const QString& contexte : AContextes) {
    // A context given twice yields its messages once, since the first pass has erased the key.
    const auto it = FListeMessages.find(contexte + u'|' + ADestinataire);
    if (it == FListeMessages.end()) continue;
    trouve = true;
    if (!resultat) resultat = Nouveau<TListeMessagesParDestinataire>();
    for (const Ptr<IResultat>& m : it->second->Messages()) resultat->Ajouter(m.get());
    // The messages outlive their list because resultat already holds them; the iterator must not
    // be used after this.
    FListeMessages.erase(it);
  }
  // One write for all the contexts. When the last key was taken the map is empty and Ecrire only
  // removes the element.
  if (trouve) Ecrire(TextesListes());
  return resultat;
}

void TListeMessagesAEnvoyer::Ecrire(const std::map<QString, QString>& ATextes) {
  if (!FRacinePersistance) return;
  // Collected before the new element is added under the same name, so the removal at the end
  // cannot take the new one with it. If the store held several, they become one.
  const std::vector<TNoeudXml> anciens = FRacinePersistance.ElementsEnfants(NomNoeud());
  if (!ATextes.empty()) {
    // The new element made whole before the old one goes: a text XML cannot
    // hold (EXmlErreur) leaves the node as it was.
    TNoeudXml messages = FRacinePersistance.AjouterElement(NomNoeud());
    try {
      for (const auto& [cle, texte] : ATextes) {
        TNoeudXml message = messages.AjouterElement(cNoeudMessage);
        message.AjouterElement(cNoeudCle).SetTexte(cle);
        message.AjouterElement(cNoeudListe).SetTexte(texte);
      }
    } catch (...) {
      // Removes the half-built element, so the next Charger does not meet its keys a second time
      // beside the old ones.
      messages.Supprimer();
      throw;
    }
  }
  // Also reached with no texts at all, which leaves the root without a messages element.
  for (TNoeudXml noeud : anciens) noeud.Supprimer();
}

// One line for each class the header declares with KS_CLASSE_DECLAREE; a new class needs both.
KS_CLASSE_DEFINIE(TMessageAvecInfo)
KS_CLASSE_DEFINIE(TMessageEchecArchivage)
KS_CLASSE_DEFINIE(TMessageEchecSauvegarde)
KS_CLASSE_DEFINIE(TMessageAvertissementSMS)
KS_CLASSE_DEFINIE(TMessageMiseAJourClient)
KS_CLASSE_DEFINIE(TMessageMiseAJourClientSurDisqueDistant)
KS_CLASSE_DEFINIE(TMessageMiseAJourClientSpecifique)
KS_CLASSE_DEFINIE(TMessageReinitialisationProfils)
KS_CLASSE_DEFINIE(TListeMessagesParDestinataire)
KS_CLASSE_DEFINIE(TFormateurTexteMessages)
KS_CLASSE_DEFINIE(ExceptionListeMessagesAEnvoyer)
KS_CLASSE_DEFINIE(TListeMessagesAEnvoyer)

}  // namespace ks
