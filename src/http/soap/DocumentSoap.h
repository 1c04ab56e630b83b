// The XML of one SOAP message read into a small tree of elements, with the
// limits that keep outside bytes from costing more than their size.
//
// libxml2 reads it in one pass (its SAX interface): no document type (a
// DOCTYPE stops the reading at once, before any declaration of it is read),
// hence no entity but the five predefined ones and character references; no
// external resource and no network; no more than TLimitesSoap allows in
// bytes, depth and nodes (elements, attributes and texts). A document that
// breaks any of that raises ESoapErreur with the reason and yields nothing.
//
// An element keeps its local name, its namespace, its attributes (local
// name, namespace, value) and the text of its own text children joined;
// comments and processing instructions are dropped. Texts are UTF-8.
//
// Threads: a document belongs to its thread; reading uses no shared state.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/Exception.h"

namespace ks {

// A SOAP message that cannot be read or does not say what it must.
class ESoapErreur : public Exception {
  KS_CLASSE_DECLAREE(ESoapErreur, Exception)
 public:
  using Exception::Exception;
};

struct TLimitesSoap {
  // Bytes of the message (the web console's largest POST).
  int64_t TailleMax = 10485760;
  // Elements inside elements, the envelope counting 1.
  int32_t ProfondeurMax = 64;
  // Elements, attributes and text pieces together.
  int32_t NombreMaxNoeuds = 500000;
};

// Raises ESoapErreur when a message of ATaille bytes is past ALimites.
void VerifierTailleSoap(int64_t ATaille, const TLimitesSoap& ALimites);

class TDocumentSoap {
 public:
  static constexpr int32_t cAucun = -1;

  struct TAttribut {
    std::string Local;
    int32_t Espace;  // index in Espaces(); cAucun without namespace
    std::string Valeur;
  };
  struct TElement {
    std::string Local;
    int32_t Espace = cAucun;
    std::string Texte;
    int32_t Parent = cAucun;
    int32_t PremierEnfant = cAucun;
    int32_t DernierEnfant = cAucun;
    int32_t Suivant = cAucun;
    int32_t PremierAttribut = 0;
    int32_t NombreAttributs = 0;
  };

  // Reads AOctets; raises ESoapErreur (see above).
  static TDocumentSoap Lire(const QByteArray& AOctets, const TLimitesSoap& ALimites = {});

  // The document element is 0.
  const TElement& Element(int32_t AIndice) const { return FElements[std::size_t(AIndice)]; }
  int32_t NombreElements() const { return int32_t(FElements.size()); }
  const std::string& Espace(int32_t AIndice) const { return FEspaces[std::size_t(AIndice)]; }
  // The namespace of an element or attribute ("" without one).
  std::string_view EspaceDe(int32_t AEspace) const {
    return AEspace == cAucun ? std::string_view() : std::string_view(FEspaces[std::size_t(AEspace)]);
  }
  // The first child element of AParent named ALocal in AEspace; cAucun when none.
  int32_t Enfant(int32_t AParent, std::string_view AEspace, std::string_view ALocal) const;
  // The value of the attribute ALocal in AEspace ("" for an attribute without
  // namespace); nullptr when absent.
  const std::string* Attribut(int32_t AElement, std::string_view AEspace, std::string_view ALocal) const;

 private:
  friend struct TLectureDocumentSoap;
  std::vector<TElement> FElements;
  std::vector<TAttribut> FAttributs;
  std::vector<std::string> FEspaces;
};

}  // namespace ks
