/*
 * Turns HTTP server events into journal text. Each journal selects event kinds in
 * AccepteEvenement, then EnregistrerEvenement casts the event, builds the text and hands it to the
 * inherited Ecrire. The events journal writes one XML element per response from the connection and
 * its tracking record, then resets that record. The exchange trace works over several events: it
 * writes the request line at once, keeps the body as an object associated with the connection, and
 * writes that body when the response comes.
 */
#include "http/journals/JournauxHttp.h"

#include <QByteArray>
#include <exception>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/EntitesCaracteres.h"
#include "core/text/FluxTexte.h"
#include "core/text/RoutinesTexte.h"
#include "http/journals/FiltreFailleXSS.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks {

// Both messages stand in for the content of a sensitive exchange; the number is a size in bytes.
KS_CHAINE_RESSOURCE(JournauxHttp, CorpsNonTrace, "Corps de la requête non tracé (%d octets)")
KS_CHAINE_RESSOURCE(JournauxHttp, ReponseNonTracee, "Réponse non tracée (%d octets)")

namespace {

// "hh:nn:ss" of now (written by hand: every entry asks).
QString HeureJournauxHttp() {
  int32_t heure = 0, minute = 0, seconde = 0, milliseconde = 0;
  DecodeTime(Now(), heure, minute, seconde, milliseconde);
  // Each part is split into its tens and units digit, so 9 gives "09"; this holds only for values
  // below 100.
  const char16_t texte[8] = {char16_t(u'0' + heure / 10),  char16_t(u'0' + heure % 10),  u':',
                             char16_t(u'0' + minute / 10), char16_t(u'0' + minute % 10), u':',
                             char16_t(u'0' + seconde / 10), char16_t(u'0' + seconde % 10)};
  // The array has no terminating zero, so the length must be given.
  return QString(reinterpret_cast<const QChar*>(texte), 8);
}

// Only the value is escaped; ANom is written as it stands and must already be a valid attribute
// name. The leading space lets calls follow each other directly after "<E".
void AjouterAttributJournalHttp(QString& AEntree, const char* ANom, const QString& AValeur) {
  AEntree += u' ';
  AEntree += QLatin1String(ANom);
  AEntree += QStringLiteral("=\"");
  AEntree += EchapperValeurAttributXml(AValeur);
  AEntree += u'"';
}

// The time line of the trace: "hh:nn:ss (#n), " and 49 times ASigne.
QString LigneTempsTraceHttp(IConnexionHttp* AConnexion, QChar ASigne) {
  return Format(QStringLiteral("%s (#%d), "), HeureJournauxHttp(), int64_t(AConnexion->GetNumero())) +
         QString(49, ASigne);
}

// Bytes as text, each of 128 and above as ".".
QString OctetsTraceHttp(const QByteArray& AOctets) {
  // The buffer starts uninitialized and the loop fills it exactly, one character per byte. The
  // uint8_t conversion matters where char is signed: a byte of 128 or above would be negative and
  // pass the test as a small value. A two-byte UTF-8 letter thus shows as "..".
  QString texte(AOctets.size(), Qt::Uninitialized);
  QChar* sortie = texte.data();
  for (const char octet : AOctets) *sortie++ = uint8_t(octet) >= 128 ? QChar(u'.') : QChar(char16_t(uint8_t(octet)));
  return texte;
}

// A text with each character above 127 as ".".
QString AsciiTraceHttp(QString ATexte) {
  // Works per UTF-16 unit on its own copy: an accented letter in one unit gives one ".", a
  // surrogate pair gives two.
  for (QChar& c : ATexte)
    if (c.unicode() > 127) c = u'.';
  return ATexte;
}

// The body of a POST kept on its exchange until the response says whether
// it may be traced.
class TCorpsEnAttenteTraceHttp : public TObject {
  // Associated under its own class as key, which is how the response event finds it again.
  KS_CLASSE(TCorpsEnAttenteTraceHttp, TObject)
 public:
  explicit TCorpsEnAttenteTraceHttp(QByteArray ACorps) : Corps(std::move(ACorps)) {}
  QByteArray Corps;
};

}  // namespace

// ---------------------------------------------------------------------------
// TJournalHttp

TJournalHttp::TJournalHttp(const QString& ANom, const QString& ANomFichier, bool AQuotidien, int32_t ATailleMax,
                           bool AAdministrable, const QString& APrefixe)
    : TJournalHttpCommun(ANom, ANomFichier, AQuotidien, ATailleMax, AAdministrable, APrefixe),
      FEntete(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet href=\"Journaux/") + ANom +
              QStringLiteral(".xsl\" type=\"text/xsl\"?><") + ANom + u'>'),
      FPied(QStringLiteral("</") + ANom + u'>') {}

QString TJournalHttp::GetTypeContenu() { return QStringLiteral("text/xml"); }

QString TJournalHttp::EnteteFichier() { return FEntete + QStringLiteral("\r\n"); }

// The line break comes first so that the closing tag begins a line of its own after the last
// entry.
QString TJournalHttp::PiedFichier() { return QStringLiteral("\r\n") + FPied; }

// ---------------------------------------------------------------------------
// TJournalHttpEvenements

bool TJournalHttpEvenements::AccepteEvenement(TEvenementHttp* aEvenement) {
  switch (aEvenement->Genre()) {
    case TypeGenreEvenementHttp::GEH_Activation:
    case TypeGenreEvenementHttp::GEH_ErreurActivation:
    case TypeGenreEvenementHttp::GEH_Desativation:
    case TypeGenreEvenementHttp::GEH_Reponse:
      return true;
    default:
      return false;
  }
}

void TJournalHttpEvenements::EnregistrerEvenement(TEvenementHttp* aEvenement) {
  // Activation kinds are accepted above but end here.
  if (aEvenement->Genre() != TypeGenreEvenementHttp::GEH_Reponse) return;
  auto* evenement = dynamic_cast<TEvenementConnexion*>(aEvenement);
  IConnexionHttp* connexion = evenement ? evenement->Connexion() : nullptr;
  if (!connexion) return;
  Ecrire(TexteEntree(connexion));
  // Must follow the entry: TexteEntree reads the call name, the session numbers and the messages
  // from this same record.
  connexion->GetSuivi().Init();
}

// Builds the entry as one line, adding optional attributes only when they carry something. A GET
// of "/a b" with no call name and status 404 gives, after H and IP, M="GET" URI="\\a?b" S="404".
QString TJournalHttpEvenements::TexteEntree(IConnexionHttp* AConnexion) {
  static const QString remplacement = QStringLiteral("?");
  // A reference to the live record, not a copy, so nothing may reset it before the entry is
  // complete.
  const TSuiviConnexionHttp& suivi = AConnexion->GetSuivi();
  QString entree = QStringLiteral("<E");
  entree.reserve(160);
  AjouterAttributJournalHttp(entree, "H", HeureJournauxHttp());
  AjouterAttributJournalHttp(entree, "IP", AConnexion->GetAdresseIp());
  AjouterAttributJournalHttp(entree, "M", TFiltreFailleXSS::AutoriserAlphabetique(AConnexion->GetNomVerbe(), remplacement));
  // URI and A exclude each other: the same test on NomAppel, reversed below, writes the call name
  // instead.
  if (suivi.NomAppel.isEmpty())
    AjouterAttributJournalHttp(entree, "URI",
                               TFiltreFailleXSS::FiltrerURIPourLog(AConnexion->GetUrlTraitement(), remplacement));
  if (AConnexion->GetStatut() != 200)
    AjouterAttributJournalHttp(entree, "S", QString::number(AConnexion->GetStatut()));
  const QString relais = AConnexion->GetXForwardedFor();
  if (!relais.isEmpty())
    AjouterAttributJournalHttp(entree, "X", TFiltreFailleXSS::FiltrerXForwardedForPourLog(relais, remplacement));
  if (suivi.NumeroSession != 0) AjouterAttributJournalHttp(entree, "NS", QString::number(suivi.NumeroSession));
  if (suivi.NumeroOrdre != 0) AjouterAttributJournalHttp(entree, "NO", QString::number(suivi.NumeroOrdre));
  // The call name and the two messages skip the class filters, so they stay readable; the escaping
  // alone keeps them from breaking the element.
  if (!suivi.NomAppel.isEmpty()) AjouterAttributJournalHttp(entree, "A", suivi.NomAppel);
  if (!suivi.Erreur.isEmpty()) AjouterAttributJournalHttp(entree, "ERR", suivi.Erreur);
  if (!suivi.MessageException.isEmpty()) AjouterAttributJournalHttp(entree, "E", suivi.MessageException);
  entree += QStringLiteral(" />");
  return entree;
}

// ---------------------------------------------------------------------------
// TJournalHttpEvenementsStats

QString TJournalHttpEvenementsStats::GetCheminLogHier() { return NomFichierDate(Now() - 1); }

// ---------------------------------------------------------------------------
// TTraceHttpCommun

bool TTraceHttpCommun::AccepteEvenement(TEvenementHttp* aEvenement) {
  switch (aEvenement->Genre()) {
    case TypeGenreEvenementHttp::GEH_EnteteRequete:
    case TypeGenreEvenementHttp::GEH_DonneesRequete:
    case TypeGenreEvenementHttp::GEH_Reponse:
      return true;
    default:
      return false;
  }
}

void TTraceHttpCommun::EnregistrerEvenement(TEvenementHttp* aEvenement) {
  auto* evenement = dynamic_cast<TEvenementConnexion*>(aEvenement);
  IConnexionHttp* connexion = evenement ? evenement->Connexion() : nullptr;
  if (!connexion) return;
  // The block also covers reading the parameter and the response, not just the writing, so a
  // failure in any of these steps loses the entry without reaching the caller.
  try {
    const QString n = connexion->GetParametre(QStringLiteral("n"));
    // Tested again on each event, so an excluded exchange neither writes its request line nor
    // leaves a body waiting.
    if (n.compare(QLatin1String("Traces"), Qt::CaseInsensitive) == 0 || n.compare(GetNom(), Qt::CaseInsensitive) == 0)
      return;
    switch (aEvenement->Genre()) {
      case TypeGenreEvenementHttp::GEH_EnteteRequete:
        // The empty line after the request line ends the entry.
        Ecrire(LigneTempsTraceHttp(connexion, u'<') + QStringLiteral("\r\n") + connexion->GetNomVerbe() + u' ' +
               connexion->GetUrlTraitement() + connexion->GetExtraInfo() + u' ' + connexion->GetVersionHttp() +
               QStringLiteral("\r\n"));
        break;
      case TypeGenreEvenementHttp::GEH_DonneesRequete: {
        auto* donnees = dynamic_cast<TReceptionDonneesRequeteHttp*>(aEvenement);
        if (!donnees) break;
        // A second body event for the same connection replaces the first: the old object is
        // removed before the new one is associated, and only the latest body is traced.
        if (TObject* ancien = connexion->GetObjetAssocie(TCorpsEnAttenteTraceHttp::Class()))
          connexion->DissocierObjet(TCorpsEnAttenteTraceHttp::Class(), ancien);
        connexion->AssocierObjet(TCorpsEnAttenteTraceHttp::Class(),
                                 new TCorpsEnAttenteTraceHttp(donnees->PostedDataBuffer()), true);
        break;
      }
      case TypeGenreEvenementHttp::GEH_Reponse: {
        // Read once, so the body and the response of one exchange are treated alike.
        const bool sensible = connexion->GetSuivi().ContenuSensible;
        // The static_cast relies on the class key, under which only this type is associated here.
        // Without a body event the lookup gives null and the trace goes straight to the response.
        if (auto* corps = static_cast<TCorpsEnAttenteTraceHttp*>(
                connexion->GetObjetAssocie(TCorpsEnAttenteTraceHttp::Class()))) {
          Ecrire(sensible ? Format(JournauxHttp_RS_CorpsNonTrace(), int64_t(corps->Corps.size()))
                          : OctetsTraceHttp(corps->Corps));
          // Comes last because the text above is built from corps. Left associated, the body would
          // be written again by another response event on this connection.
          connexion->DissocierObjet(TCorpsEnAttenteTraceHttp::Class(), corps);
        }
        QString reponse;
        int64_t taille = 0;
        if (TStream* flux = connexion->GetFluxReponse()) {
          // The size is taken even for a sensitive response, whose replacement line needs it; the
          // content itself is then not read.
          taille = flux->Size();
          if (!sensible) {
            // Needs a name: an unnamed temporary would be destroyed before LireTexteFlux runs,
            // while this one lives to the end of the block.
            const TPositionFluxRendue position(flux);
            LireTexteFlux(*flux, reponse, TEncodage::UTF8());
            reponse = AsciiTraceHttp(std::move(reponse));
          }
        } else {
          reponse = connexion->GetContenuReponse();
          // Counted in UTF-8 bytes to match the stream branch: "é" counts 2, where the string's
          // own size would give 1.
          taille = reponse.toUtf8().size();
        }
        // Done after both branches, since the text branch has already fetched the content and it
        // must be overwritten before Ecrire.
        if (sensible) reponse = Format(JournauxHttp_RS_ReponseNonTracee(), taille);
        // A response event of another type still gets its entry, only with an empty header text.
        auto* envoi = dynamic_cast<TEnvoiReponseHttp*>(aEvenement);
        Ecrire(LigneTempsTraceHttp(connexion, u'>') + QStringLiteral("\r\n") + (envoi ? envoi->Entete() : QString()) +
               QStringLiteral("\r\n") + reponse);
        break;
      }
      default:
        break;
    }
  } catch (const Exception&) {
    // A trace never stops its caller: the entry is lost.
  } catch (const std::exception&) {
  }
}

// ---------------------------------------------------------------------------
// TTraceHttpICS

bool TTraceHttpICS::AccepteEvenement(TEvenementHttp* aEvenement) {
  return aEvenement->Genre() == TypeGenreEvenementHttp::GEH_LogICS;
}

void TTraceHttpICS::EnregistrerEvenement(TEvenementHttp* aEvenement) {
  // The kind alone does not prove the type, so an event that is not a TEvenementICS writes
  // nothing.
  if (auto* evenement = dynamic_cast<TEvenementICS*>(aEvenement))
    Ecrire(Format(QStringLiteral("%s : %s"), HeureJournauxHttp(), evenement->GetMessage()));
}

// One line for each class the header declares with KS_CLASSE_DECLAREE; a class added there needs
// its own here. TCorpsEnAttenteTraceHttp, local to this file, uses KS_CLASSE instead.
KS_CLASSE_DEFINIE(TJournalHttp)
KS_CLASSE_DEFINIE(TJournalHttpEvenements)
KS_CLASSE_DEFINIE(TJournalHttpEvenementsStats)
KS_CLASSE_DEFINIE(TTraceHttpCommun)
KS_CLASSE_DEFINIE(TEvenementICS)
KS_CLASSE_DEFINIE(TTraceHttpICS)

}  // namespace ks
