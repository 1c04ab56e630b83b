/*
 * Reads a SOAP message with libxml2's SAX parser into flat arrays of elements, attributes and
 * namespaces that refer to each other by index. Lire checks the size, then feeds the bytes to the
 * parser, whose callbacks append to the document and count depth and nodes as they go, so an
 * excessive message stops early. The callbacks never throw: they record the first reason in a
 * shared state, and Lire throws it as ESoapErreur once the parser has returned. Enfant and
 * Attribut then search the finished document.
 */
#include "http/soap/DocumentSoap.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(DocumentSoap, MessageTropGrand, "Message SOAP trop grand (%1 octets, au plus %2)")
KS_CHAINE_RESSOURCE(DocumentSoap, MessageVide, "Message SOAP vide")
KS_CHAINE_RESSOURCE(DocumentSoap, TypeDocumentInterdit, "Message SOAP refusé : une déclaration de type de document (DOCTYPE) n'est pas admise")
KS_CHAINE_RESSOURCE(DocumentSoap, TropProfond, "Message SOAP refusé : plus de %1 niveaux d'éléments")
KS_CHAINE_RESSOURCE(DocumentSoap, TropDeNoeuds, "Message SOAP refusé : plus de %1 noeuds")
KS_CHAINE_RESSOURCE(DocumentSoap, XmlIncorrect, "Message SOAP illisible : %1")
KS_CHAINE_RESSOURCE(DocumentSoap, XmlIncorrectLigne, "Message SOAP illisible : %1 (ligne %2)")
KS_CHAINE_RESSOURCE(DocumentSoap, MemoireInsuffisante, "Mémoire insuffisante pour lire le message SOAP")

KS_CLASSE_DEFINIE(ESoapErreur)

// What the SAX callbacks build: the document, where they are in it, and the
// first reason to stop.
struct TLectureDocumentSoap {
  TDocumentSoap Document;
  TLimitesSoap Limites;
  // Borrowed: Lire owns the context and sets this before parsing, since Arreter needs it.
  xmlParserCtxtPtr Contexte = nullptr;
  // The innermost open element, cAucun outside the root.
  int32_t Courant = TDocumentSoap::cAucun;
  int32_t Profondeur = 0;
  // Elements, attributes and runs of text together.
  int64_t Noeuds = 0;
  // True between two pieces of the same run of text, so that the run is counted once.
  bool DansTexte = false;
  QString Erreur;

  // The first reason wins. It is stored before the stop, so ErreurXml ignores whatever the parser
  // reports afterwards.
  void Arreter(const QString& ARaison) {
    if (Erreur.isEmpty()) Erreur = ARaison;
    xmlStopParser(Contexte);
  }
  // The limit itself is allowed: with a limit of 10 and 9 nodes counted, an element with one
  // attribute brings 11 and stops the reading. On false the caller must return without storing
  // anything.
  bool Compter(int64_t ANombre) {
    Noeuds += ANombre;
    if (Noeuds <= Limites.NombreMaxNoeuds) return true;
    Arreter(DocumentSoap_RS_TropDeNoeuds().arg(Limites.NombreMaxNoeuds));
    return false;
  }
  // A namespace URI's index, each URI kept once (a message may declare as
  // many as it has elements: a lookup, not a scan).
  int32_t EspaceInterne(const xmlChar* AUri) {
    if (!AUri) return TDocumentSoap::cAucun;
    const std::string_view uri(reinterpret_cast<const char*>(AUri));
    // Neighbouring elements often share a namespace, which spares building a string and a lookup.
    // The test on the index keeps the initial empty view from passing for a known URI.
    if (uri == DernierEspace && IndiceDernierEspace != TDocumentSoap::cAucun) return IndiceDernierEspace;
    // The size is taken before the insertion below, so it is the position the new URI will have in
    // FEspaces.
    auto [place, nouveau] = IndicesEspaces.try_emplace(std::string(uri), int32_t(Document.FEspaces.size()));
    if (nouveau) Document.FEspaces.emplace_back(uri);
    // The view points at the map's key, not at the parser's text: keys of an unordered_map stay in
    // place when it grows, and none is erased here.
    DernierEspace = place->first;
    IndiceDernierEspace = place->second;
    return place->second;
  }
  std::unordered_map<std::string, int32_t> IndicesEspaces;
  std::string_view DernierEspace;
  int32_t IndiceDernierEspace = TDocumentSoap::cAucun;

  static TLectureDocumentSoap& De(void* AContexte) { return *static_cast<TLectureDocumentSoap*>(AContexte); }

  static void Debut(void* AContexte, const xmlChar* ALocal, const xmlChar*, const xmlChar* AUri, int, const xmlChar**,
                    int ANombreAttributs, int, const xmlChar** AAttributs) {
    TLectureDocumentSoap& l = De(AContexte);
    l.DansTexte = false;
    if (++l.Profondeur > l.Limites.ProfondeurMax) return l.Arreter(DocumentSoap_RS_TropProfond().arg(l.Limites.ProfondeurMax));
    // Counted before anything is stored, so a tag with too many attributes costs no memory in the
    // document.
    if (!l.Compter(1 + int64_t(ANombreAttributs))) return;
    auto& elements = l.Document.FElements;
    const int32_t indice = int32_t(elements.size());
    // This reference holds because nothing below adds to FElements before the function ends.
    TDocumentSoap::TElement& e = elements.emplace_back();
    e.Local = reinterpret_cast<const char*>(ALocal);
    e.Espace = l.EspaceInterne(AUri);
    e.Parent = l.Courant;
    e.PremierAttribut = int32_t(l.Document.FAttributs.size());
    e.NombreAttributs = ANombreAttributs;
    for (int k = 0; k < ANombreAttributs; ++k) {
      const xmlChar* const* a = AAttributs + 5 * k;  // local, prefix, URI, value, end of value
      // The value has no terminating zero: its length is the distance between the two pointers.
      l.Document.FAttributs.push_back({reinterpret_cast<const char*>(a[0]), l.EspaceInterne(a[2]),
                                       std::string(reinterpret_cast<const char*>(a[3]), std::size_t(a[4] - a[3]))});
    }
    // Appends to the parent's chain of children without walking it. For children 1 then 2 of
    // element 0: the first sets PremierEnfant and DernierEnfant to 1, the second sets Suivant of
    // element 1 to 2 and DernierEnfant to 2.
    if (l.Courant != TDocumentSoap::cAucun) {
      TDocumentSoap::TElement& parent = elements[std::size_t(l.Courant)];
      if (parent.DernierEnfant == TDocumentSoap::cAucun)
        parent.PremierEnfant = indice;
      else
        elements[std::size_t(parent.DernierEnfant)].Suivant = indice;
      parent.DernierEnfant = indice;
    }
    l.Courant = indice;
  }

  static void Fin(void* AContexte, const xmlChar*, const xmlChar*, const xmlChar*) {
    TLectureDocumentSoap& l = De(AContexte);
    l.DansTexte = false;
    --l.Profondeur;
    // Back to the parent; closing the root gives cAucun, and text after it is ignored.
    if (l.Courant != TDocumentSoap::cAucun) l.Courant = l.Document.FElements[std::size_t(l.Courant)].Parent;
  }

  // Serves text and CDATA alike, and the parser may deliver one run in several calls. The pieces
  // are joined in the element's Texte; text on both sides of a child ends up joined too, but
  // counts as two runs.
  static void Caracteres(void* AContexte, const xmlChar* ATexte, int ALongueur) {
    TLectureDocumentSoap& l = De(AContexte);
    if (l.Courant == TDocumentSoap::cAucun) return;
    if (!l.DansTexte && !l.Compter(1)) return;
    l.DansTexte = true;
    l.Document.FElements[std::size_t(l.Courant)].Texte.append(reinterpret_cast<const char*>(ATexte), std::size_t(ALongueur));
  }

  // Called at "<!DOCTYPE", before anything of the declaration is read.
  static void TypeDocument(void* AContexte, const xmlChar*, const xmlChar*, const xmlChar*) {
    De(AContexte).Arreter(DocumentSoap_RS_TypeDocumentInterdit());
  }

  static void ErreurXml(void* AContexte, xmlErrorPtr AErreur) {
    TLectureDocumentSoap& l = De(AContexte);
    // Warnings pass, but an error the parser can recover from is enough to refuse the message: it
    // is recorded here and Lire throws it even if the parsing reaches the end.
    if (!l.Erreur.isEmpty() || !AErreur || AErreur->level < XML_ERR_ERROR) return;
    const QString message = QString::fromUtf8(AErreur->message ? AErreur->message : "").trimmed();
    l.Erreur = AErreur->line > 0 ? DocumentSoap_RS_XmlIncorrectLigne().arg(message).arg(AErreur->line)
                                 : DocumentSoap_RS_XmlIncorrect().arg(message);
  }
};

namespace {

struct TLibererContexteSoap {
  void operator()(xmlParserCtxt* AContexte) const { xmlFreeParserCtxt(AContexte); }
};

}  // namespace

// A size equal to the limit is accepted.
void VerifierTailleSoap(int64_t ATaille, const TLimitesSoap& ALimites) {
  if (ATaille > ALimites.TailleMax) throw ESoapErreur(DocumentSoap_RS_MessageTropGrand().arg(ATaille).arg(ALimites.TailleMax));
}

TDocumentSoap TDocumentSoap::Lire(const QByteArray& AOctets, const TLimitesSoap& ALimites) {
  VerifierTailleSoap(AOctets.size(), ALimites);
  if (AOctets.trimmed().isEmpty()) throw ESoapErreur(DocumentSoap_RS_MessageVide());
  static std::once_flag initialisation;
  // libxml2's global state is set up once, before the first parser, even when several threads read
  // their first message together.
  std::call_once(initialisation, [] { xmlInitParser(); });

  // Callbacks left null are skipped: comments and processing instructions leave no trace in the
  // document.
  xmlSAXHandler sax{};
  // Without this mark libxml2 would ignore the namespace-aware callbacks and serror.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &TLectureDocumentSoap::Debut;
  sax.endElementNs = &TLectureDocumentSoap::Fin;
  sax.characters = &TLectureDocumentSoap::Caracteres;
  sax.cdataBlock = &TLectureDocumentSoap::Caracteres;
  sax.internalSubset = &TLectureDocumentSoap::TypeDocument;
  sax.serror = &TLectureDocumentSoap::ErreurXml;

  TLectureDocumentSoap lecture;
  lecture.Limites = ALimites;
  // A first guess of one element per 16 bytes, plus 8: 1600 bytes reserve 108. The cap of 4096
  // keeps a large message from reserving much in advance; the array still grows if needed.
  lecture.Document.FElements.reserve(std::size_t(std::min<qsizetype>(AOctets.size() / 16 + 8, 4096)));
  // The first bytes tell the encoding; the rest is read in one chunk.
  const int debut = int(std::min<qsizetype>(AOctets.size(), 4));
  // Declared after lecture, thus destroyed before it: the context never outlives the state it
  // points to.
  std::unique_ptr<xmlParserCtxt, TLibererContexteSoap> contexte(
      xmlCreatePushParserCtxt(&sax, &lecture, AOctets.constData(), debut, nullptr));
  if (!contexte) throw ESoapErreur(DocumentSoap_RS_MemoireInsuffisante());
  lecture.Contexte = contexte.get();
  // No network, no external subset, no entity substituted (the options left
  // out: XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_HUGE, XML_PARSE_RECOVER).
  xmlCtxtUseOptions(contexte.get(), XML_PARSE_NONET);
  // The final 1 announces the end of the input, which makes the parser report elements left open.
  // For a message of 4 bytes or less this chunk is empty and only closes the reading.
  xmlParseChunk(contexte.get(), AOctets.constData() + debut, int(AOctets.size() - debut), 1);
  // Covers a parse that failed without reporting a reason.
  if (lecture.Erreur.isEmpty() && (!contexte->wellFormed || lecture.Document.FElements.empty()))
    lecture.Erreur = DocumentSoap_RS_MessageVide();
  // Thrown only now, because an exception must not cross the C code of libxml2 that calls the
  // callbacks.
  if (!lecture.Erreur.isEmpty()) throw ESoapErreur(lecture.Erreur);
  // The move is needed: a member of a local variable would otherwise be copied on return.
  return std::move(lecture.Document);
}

// Direct children only, in document order; the first match wins and cAucun means none.
int32_t TDocumentSoap::Enfant(int32_t AParent, std::string_view AEspace, std::string_view ALocal) const {
  for (int32_t e = Element(AParent).PremierEnfant; e != cAucun; e = Element(e).Suivant)
    if (Element(e).Local == ALocal && EspaceDe(Element(e).Espace) == AEspace) return e;
  return cAucun;
}

// An element's attributes are contiguous from PremierAttribut. The pointer leads into the document
// and is valid only while it lives; null means absent, which differs from an attribute with an
// empty value.
const std::string* TDocumentSoap::Attribut(int32_t AElement, std::string_view AEspace, std::string_view ALocal) const {
  const TElement& e = Element(AElement);
  for (int32_t k = 0; k < e.NombreAttributs; ++k) {
    const TAttribut& a = FAttributs[std::size_t(e.PremierAttribut + k)];
    if (a.Local == ALocal && EspaceDe(a.Espace) == AEspace) return &a.Valeur;
  }
  return nullptr;
}

}  // namespace ks
