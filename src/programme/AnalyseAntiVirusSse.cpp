/*
 * Sends a file's bytes to an ICAP virus scanner and turns the answer into a result object.
 * AnalyserFichierSse leads the way: RequeteSse builds the whole message in memory, Connecter,
 * Envoyer and Recevoir carry it over one non-blocking socket, and InterpreterReponseSse reads the
 * status. A null result means that nothing was reported or that scanning is switched off, while
 * network failures come back as results with a nature and an error code. TesterServeurSse takes
 * the same path with a known test content and turns an unexpected outcome into an exception.
 */
#include "programme/AnalyseAntiVirusSse.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

#include "core/objects/Exception.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The numbers in the placeholders are argument positions, so the Format calls of GetMessage must
// keep their order: file then virus, server then code or answer.
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, Infecte, "Le fichier \"%0:s\" est infecté par le virus \"%1:s\".")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, EchecConnexion,
                    "La connexion au serveur Symantec Scan Engine %0:s a échoué (%1:d).")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, EchecEnvoi,
                    "Les données n'ont pas pu être envoyées au serveur Symantec Scan Engine %0:s (%1:d).")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, EchecReception,
                    "Le serveur Symantec Scan Engine %0:s n'a pas répondu ou la réponse est incomplète (%1:d).")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, EchecAnalyseReponse,
                    "Le serveur Symantec Scan Engine %0:s a répondu ceci :\r\n%1:s")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, TraceNonDetectee,
                    "Symantec Scan Engine sur %s n'a pas détecté la trace virale pourtant présente dans eicar.com")
KS_CHAINE_RESSOURCE(AnalyseAntiVirusSse, NatureInconnue, "Nature de résultat d'analyse inconnue (%d)")

KS_CLASSE_DEFINIE(TResultatSse)

TypeParametresSse ParametresSseParDefaut() { return {}; }

// The order of these writes is the stored format: Deserialiser reads the same six fields in the
// same order after the base class's part, with the nature as one byte.
void TResultatSse::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Serialiser(Formateur, Format);
  Formateur->EcrireString(FNomServeur);
  Formateur->EcrireString(FNomFichier);
  Formateur->EcrireByte(uint8_t(FNature));
  Formateur->EcrireInteger(FCodeErreur);
  Formateur->EcrireString(FNomVirus);
  Formateur->EcrireString(FReponse);
}

void TResultatSse::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Deserialiser(Formateur, Format);
  // Everything is read into locals and assigned at the end, so a failed read or an unknown nature
  // leaves this class's own fields as they were.
  QString serveur, fichier, virus, reponse;
  uint8_t nature = 0;
  int32_t code = 0;
  Formateur->LireString(serveur);
  Formateur->LireString(fichier);
  Formateur->LireByte(nature);
  // The byte is checked before it is cast to the enumeration; a nature added beyond this bound
  // would be refused until the bound moves. The throw writes ks::Format because the parameter
  // Format hides the function.
  if (nature > uint8_t(TypeNatureResultatSse::sseEchecAnalyseReponse))
    throw Exception(ks::Format(AnalyseAntiVirusSse_RS_NatureInconnue(), int(nature)));
  Formateur->LireInteger(code);
  Formateur->LireString(virus);
  Formateur->LireString(reponse);
  FNomServeur = serveur;
  FNomFichier = fichier;
  FNature = TypeNatureResultatSse(nature);
  FCodeErreur = code;
  FNomVirus = virus;
  FReponse = reponse;
}

QString TResultatSse::GetMessage() {
  switch (FNature) {
    case TypeNatureResultatSse::sseInfecte:
      return Format(AnalyseAntiVirusSse_RS_Infecte(), FNomFichier, FNomVirus);
    case TypeNatureResultatSse::sseEchecConnexion:
      return Format(AnalyseAntiVirusSse_RS_EchecConnexion(), FNomServeur, FCodeErreur);
    case TypeNatureResultatSse::sseEchecEnvoi:
      return Format(AnalyseAntiVirusSse_RS_EchecEnvoi(), FNomServeur, FCodeErreur);
    case TypeNatureResultatSse::sseEchecReception:
      return Format(AnalyseAntiVirusSse_RS_EchecReception(), FNomServeur, FCodeErreur);
    case TypeNatureResultatSse::sseEchecAnalyseReponse:
      return Format(AnalyseAntiVirusSse_RS_EchecAnalyseReponse(), FNomServeur, FReponse);
  }
  // Reached only for a nature outside the listed cases, which gives an empty text.
  return {};
}

// The three transport failures count as a cancellation; an infection and an answer that was not
// understood do not.
bool TResultatSse::EstAnnulation() {
  return FNature == TypeNatureResultatSse::sseEchecConnexion || FNature == TypeNatureResultatSse::sseEchecEnvoi ||
         FNature == TypeNatureResultatSse::sseEchecReception;
}

void DeclarerMetaInfoAnalyseAntiVirusSse() { TResultatSse::Class().DeclarerMetaInfoClasse(); }

void DefinirServeurSse(TypeParametresSse& AParametres, const QString& AServeur) {
  // The name is stored before any lookup. If it is empty, holds a zero byte or does not resolve,
  // the address keeps its previous value.
  AParametres.FNomServeur = AServeur;
  const QByteArray nom = AServeur.toUtf8();
  // getaddrinfo reads up to the first zero byte, so a name containing one would be looked up cut
  // short.
  if (nom.isEmpty() || nom.contains('\0')) return;
  addrinfo indications{};
  // Only IPv4 answers are asked for, because the parameters hold a single 32-bit address.
  indications.ai_family = AF_INET;
  indications.ai_socktype = SOCK_STREAM;
  addrinfo* adresses = nullptr;
  if (getaddrinfo(nom.constData(), nullptr, &indications, &adresses) != 0 || !adresses) return;
  for (const addrinfo* a = adresses; a; a = a->ai_next)
    if (a->ai_family == AF_INET && a->ai_addr) {
      // The first IPv4 address wins. It stays in network byte order, which Connecter and inet_ntop
      // both expect, so no conversion belongs here.
      AParametres.FAdresseIpServeur = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      break;
    }
  freeaddrinfo(adresses);
}

QString AdresseIpSse(const TypeParametresSse& AParametres) {
  in_addr adresse{};
  adresse.s_addr = AParametres.FAdresseIpServeur;
  char texte[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &adresse, texte, sizeof texte);
  return QString::fromLatin1(texte);
}

// The port appears only when it differs from the default. The same text serves the request's URL,
// its Host line and the label shown in messages.
QString HoteSse(const TypeParametresSse& AParametres) {
  QString hote = AdresseIpSse(AParametres);
  if (AParametres.FPortTcpServeur != cPortSseParDefaut) hote += u':' + QString::number(AParametres.FPortTcpServeur);
  return hote;
}

QString LibelleServeurSse(const TypeParametresSse& AParametres) {
  const QString hote = HoteSse(AParametres);
  if (AParametres.FNomServeur.isEmpty()) return hote;
  // A name that already contains the host text is used alone, which avoids showing the address
  // twice. Otherwise name "scan1" and host H give "scan1 (H)".
  if (AParametres.FNomServeur.contains(hote)) return AParametres.FNomServeur;
  return AParametres.FNomServeur + QStringLiteral(" (") + hote + u')';
}

namespace {

// ATexte in printable ASCII, every other character "?" (a text never adds a
// line to the request); blanks kept unless ABlanc is given.
QByteArray AsciiSse(const QString& ATexte, char ABlanc = ' ') {
  QByteArray ascii;
  for (const char32_t c : ATexte.toUcs4()) {
    if (c == U' ')
      ascii += ABlanc;
    else if (c < 0x21 || c > 0x7E)
      ascii += '?';
    else
      ascii += char(c);
  }
  return ascii;
}

}  // namespace

QByteArray NomRequeteSse(const QString& ANomFichier) {
  // A blank would end the target in the GET line, so "my file.txt" is sent as "my_file.txt"; an
  // empty name becomes "/".
  const QByteArray nom = AsciiSse(ANomFichier, '_');
  return nom.isEmpty() ? QByteArray("/") : nom;
}

namespace {

// The encapsulated response header's length (47).
const QByteArray cEnteteReponseSse = QByteArrayLiteral("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");

// The socket closed whatever happens.
struct TSocketSse {
  int Fd = -1;
  ~TSocketSse() {
    // Descriptor 0 is valid, so -1 marks the absence of a socket.
    if (Fd >= 0) ::close(Fd);
  }
};

using THorlogeSse = std::chrono::steady_clock;

// Never returns a negative number, which poll would take as an endless wait. The steady clock
// keeps the deadline unaffected by changes of the system time.
int MsRestantes(THorlogeSse::time_point AFin) {
  const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(AFin - THorlogeSse::now()).count();
  return reste > 0 ? int(reste) : 0;
}

// 0 when connected, else the error code.
int Connecter(int AFd, const TypeParametresSse& AParametres) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(AParametres.FPortTcpServeur);
  adresse.sin_addr.s_addr = AParametres.FAdresseIpServeur;
  // Non-blocking mode lets poll bound the connection attempt. It stays on afterwards, so Envoyer
  // and Recevoir must handle EAGAIN.
  const int drapeaux = fcntl(AFd, F_GETFL, 0);
  if (drapeaux < 0 || fcntl(AFd, F_SETFL, drapeaux | O_NONBLOCK) < 0) return errno;
  if (::connect(AFd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) < 0) {
    if (errno != EINPROGRESS) return errno;
    pollfd p{AFd, POLLOUT, 0};
    int n;
    do n = ::poll(&p, 1, cDelaiSseMs);
    while (n < 0 && errno == EINTR);
    if (n == 0) return ETIMEDOUT;
    if (n < 0) return errno;
    // A writable socket only shows that the attempt has ended; SO_ERROR tells whether it
    // succeeded, with 0 for a connection made.
    int erreur = 0;
    socklen_t taille = sizeof erreur;
    if (getsockopt(AFd, SOL_SOCKET, SO_ERROR, &erreur, &taille) < 0) return errno;
    if (erreur != 0) return erreur;
  }
  return 0;
}

// 0 when the whole message went within the time-out, else the error code.
int Envoyer(int AFd, const QByteArray& AMessage) {
  // One deadline covers the whole message, so a peer that takes a few bytes at a time cannot renew
  // the delay.
  const auto fin = THorlogeSse::now() + std::chrono::milliseconds(cDelaiSseMs);
  qsizetype envoye = 0;
  while (envoye < AMessage.size()) {
    // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a connection
    // closed by the peer into an error code where SIGPIPE would by default end the process.
    const ssize_t n = ::send(AFd, AMessage.constData() + envoye, size_t(AMessage.size() - envoye), MSG_NOSIGNAL);
    if (n > 0) {
      envoye += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // Reached when the send buffer is full: wait for room within what is left of the delay, then
    // try again.
    pollfd p{AFd, POLLOUT, 0};
    const int attente = MsRestantes(fin);
    if (attente == 0 || ::poll(&p, 1, attente) == 0) return ETIMEDOUT;
  }
  return 0;
}

// The answer up to its header's blank line, the peer's close, the time-out
// or AMax bytes; AErreur the error code when nothing came.
QByteArray Recevoir(int AFd, qsizetype AMax, int& AErreur) {
  AErreur = 0;
  QByteArray recu;
  const auto fin = THorlogeSse::now() + std::chrono::milliseconds(cDelaiSseMs);
  std::array<char, 4096> tampon;
  // The whole buffer is searched each time, so a blank line split between two reads is still
  // found.
  while (recu.size() < AMax && !recu.contains("\r\n\r\n")) {
    pollfd p{AFd, POLLIN, 0};
    const int attente = MsRestantes(fin);
    // With no time left poll is skipped and 0 stands for its answer, which the next test reports
    // as ETIMEDOUT.
    const int pret = attente > 0 ? ::poll(&p, 1, attente) : 0;
    if (pret < 0 && errno == EINTR) continue;
    if (pret <= 0) {
      AErreur = pret == 0 ? ETIMEDOUT : errno;
      break;
    }
    // The read is capped at what remains, so the total never exceeds AMax.
    const ssize_t n = ::recv(AFd, tampon.data(), size_t(std::min<qsizetype>(qsizetype(tampon.size()), AMax - recu.size())), 0);
    if (n > 0) {
      recu.append(tampon.data(), n);
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0) AErreur = errno;
    break;  // closed
  }
  // Bytes already received outweigh a later error, and the caller interprets them. A close before
  // the first byte sets no error code, so ECONNRESET is given in its place.
  if (!recu.isEmpty()) AErreur = 0;
  else if (AErreur == 0) AErreur = ECONNRESET;
  return recu;
}

}  // namespace

QByteArray RequeteSse(const QByteArray& AContenu, const QString& ANomFichier, const TypeParametresSse& AParametres) {
  const QByteArray h = "GET " + NomRequeteSse(ANomFichier) + " HTTP/1.1\r\n\r\n";
  const QByteArray hote = HoteSse(AParametres).toLatin1();
  // The Encapsulated offsets count from the start of the embedded headers. For the name "a.txt"
  // the GET block is 22 bytes long, so res-hdr is 22 and res-body is 22 + 47 = 69. Changing either
  // block's text without these sums would make the server cut the message in the wrong places.
  // "Allow: 204" permits the short answer that InterpreterReponseSse takes as no finding.
  QByteArray message = "RESPMOD icap://" + hote + "/AVSCAN?action=scan ICAP/1.0\r\nHost: " + hote +
                       "\r\nUser-Agent: " + AsciiSse(AParametres.FTypeDeClient) +
                       "\r\nAllow: 204\r\nConnection: close\r\nEncapsulated: req-hdr=0, res-hdr=" +
                       QByteArray::number(h.size()) +
                       ", res-body=" + QByteArray::number(h.size() + cEnteteReponseSse.size()) + "\r\n\r\n";
  message += h;
  message += cEnteteReponseSse;
  // The content travels as a single chunk whose size is written in hexadecimal: 300 bytes are
  // announced as "12C". The chunk of size 0 further down ends the body.
  message += QByteArray::number(AContenu.size(), 16).toUpper();
  message += "\r\n";
  message += AContenu;
  message += "\r\n0\r\n\r\n";
  return message;
}

namespace {

// The server label and file name are filled in at once, so each later outcome can word its message
// without the parameters.
Ptr<TResultatSse> NouveauResultat(const QString& ANomFichier, const TypeParametresSse& AParametres) {
  Ptr<TResultatSse> resultat = Nouveau<TResultatSse>();
  resultat->SetNomServeur(LibelleServeurSse(AParametres));
  resultat->SetNomFichier(ANomFichier);
  return resultat;
}

Ptr<IResultatSse> Echec(Ptr<TResultatSse> AResultat, TypeNatureResultatSse ANature, int ACode) {
  AResultat->SetNature(ANature);
  AResultat->SetCodeErreur(ACode);
  return AResultat;
}

}  // namespace

Ptr<IResultatSse> InterpreterReponseSse(const QByteArray& AEntete, const QString& ANomFichier,
                                        const TypeParametresSse& AParametres) {
  const qsizetype fin = AEntete.indexOf("\r\n\r\n");
  // An answer without its blank line is judged on all that came. Latin-1 maps each byte to one
  // character, so the decoding cannot fail.
  const QString reponse = QString::fromLatin1(fin < 0 ? AEntete : AEntete.left(fin));
  // 204 means that the server has nothing to change, reported as null. The blank after the code
  // belongs to the match, so a status line must go on after the number.
  if (reponse.startsWith(QStringLiteral("ICAP/1.0 204 "))) return {};
  Ptr<TResultatSse> resultat = NouveauResultat(ANomFichier, AParametres);
  resultat->SetReponse(reponse);
  if (reponse.startsWith(QStringLiteral("ICAP/1.0 200 "))) {
    // Status 200 means that the server returned a modified response, read here as an infection. It
    // stays one even when no name can be extracted.
    resultat->SetNature(TypeNatureResultatSse::sseInfecte);
    const QString cle = QStringLiteral("Threat=");
    const qsizetype debut = reponse.indexOf(cle);
    const qsizetype pointVirgule = debut < 0 ? -1 : reponse.indexOf(u';', debut + cle.size());
    // The name lies between "Threat=" and the next semicolon. With the key at 40 and the semicolon
    // at 50 it starts at 47 and has 50 - 40 - 7 = 3 characters.
    if (pointVirgule >= 0) resultat->SetNomVirus(reponse.mid(debut + cle.size(), pointVirgule - debut - cle.size()));
  } else {
    resultat->SetNature(TypeNatureResultatSse::sseEchecAnalyseReponse);
  }
  return resultat;
}

Ptr<IResultatSse> AnalyserFichierSse(const QByteArray& AContenu, const QString& ANomFichier,
                                     const TypeParametresSse& AParametres) {
  // Switched off gives the same null as no finding, so a caller that must tell them apart has to
  // look at the setting itself.
  if (!AParametres.FInterrogerServeur) return {};
  const QByteArray message = RequeteSse(AContenu, ANomFichier, AParametres);
  Ptr<TResultatSse> resultat = NouveauResultat(ANomFichier, AParametres);
  // The structure closes the descriptor on each return below, the failures included.
  TSocketSse socket;
  socket.Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket.Fd < 0) return Echec(resultat, TypeNatureResultatSse::sseEchecConnexion, errno);
  if (const int code = Connecter(socket.Fd, AParametres); code != 0)
    return Echec(resultat, TypeNatureResultatSse::sseEchecConnexion, code);
  if (const int code = Envoyer(socket.Fd, message); code != 0)
    return Echec(resultat, TypeNatureResultatSse::sseEchecEnvoi, code);
  int code = 0;
  // The limit grows with the message but is at least 16384: a message of 100 bytes gives 16384,
  // one of 20000 gives 21000.
  const QByteArray recu = Recevoir(socket.Fd, std::max<qsizetype>(message.size() + 1000, 16 * 1024), code);
  if (recu.isEmpty()) return Echec(resultat, TypeNatureResultatSse::sseEchecReception, code);
  return InterpreterReponseSse(recu, ANomFichier, AParametres);
}

QByteArray FichierTestEicar() {
  // Kept scrambled, so that the program's own file is not taken for an infected one.
  static constexpr uint8_t cBrouille[] = {
      0x02, 0xF6, 0x58, 0xBF, 0x0A, 0xE6, 0x57, 0xDF, 0x0A, 0x98, 0x23, 0xC2, 0x0A, 0x99, 0x4F, 0xAB, 0x6E,
      0xEB, 0x47, 0xC0, 0x73, 0xF4, 0x54, 0xDD, 0x73, 0xF4, 0x6A, 0xBA, 0x1F, 0x8A, 0x54, 0xDF, 0x08, 0xEE,
      0x44, 0xCA, 0x1B, 0x8D, 0x53, 0xDF, 0x08, 0x87, 0x3A, 0xDF, 0x14, 0x97, 0x5E, 0xC8, 0x13, 0x91, 0x42,
      0xCD, 0x77, 0x97, 0x52, 0xCD, 0x0E, 0xEE, 0x51, 0xD7, 0x16, 0x86, 0x36, 0xBA, 0x12, 0xE8, 0x5F, 0xB4};
  static constexpr uint8_t cCle[] = {0x5A, 0xC3, 0x17, 0x9E};
  QByteArray octets(qsizetype(sizeof cBrouille), '\0');
  // The four key bytes repeat along the table, so byte 5 uses key byte 1. Table and key go
  // together: a change to one needs the other redone.
  for (size_t i = 0; i < sizeof cBrouille; ++i) octets[qsizetype(i)] = char(cBrouille[i] ^ cCle[i % sizeof cCle]);
  return octets;
}

void TesterServeurSse(const TypeParametresSse& AParametres) {
  if (!AParametres.FInterrogerServeur) return;
  const Ptr<IResultatSse> resultat = AnalyserFichierSse(FichierTestEicar(), QStringLiteral("eicar.com"), AParametres);
  // Null has the opposite meaning here: the disabled case has already returned, so it says that
  // the scanner missed the test content.
  if (!resultat) throw Exception(Format(AnalyseAntiVirusSse_RS_TraceNonDetectee(), LibelleServeurSse(AParametres)));
  const QString nom = QStringLiteral("EICAR Test String");
  const QString virus = resultat->GetNomVirus();
  // Two spellings of the name are accepted. Any other result raises its own exception, network
  // failures included, since their virus name was never set.
  if (virus != nom && virus != nom + QStringLiteral(".UNOFFICIAL")) resultat->CreerException()->Declencher();
}

}  // namespace ks
