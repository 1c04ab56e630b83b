// Host descriptors exchanged when a connection is set up (and by the UDP
// presence exchange): the connecting side describes itself with a
// TEnvoiHostClient, a data server answers with a TEnvoiHostServeur in the
// layout that matches the one it received.
//
// Binary layouts (little-endian). A short text of capacity N is N + 1 bytes:
// a length byte, then up to N characters in the ANSI code page (Windows-1252),
// cut at N; bytes after the text are zeros when written and ignored when
// read. A version block is four 32-bit integers, the first four version
// components (0 for a missing one); a reader keeps the low byte of each.
// Bytes marked "not written" are zeros and are ignored when read.
//
//   server layout          size  NomFichier Host  PortTcp NomApplication version Ident IdentifiantBase
//   VHS_HostServeurOldVM1   108   0 (50)     51    84      -              92      -     -
//   VHS_HostServeur1        360   0 (50)     51    84      88 (255)       344     -     -
//   VHS_HostServeurOldVM    109   0 (50)     51    83      -              89      105   -
//   VHS_HostServeur2        361   0 (50)     51    83      85 (255)       341     357   -
//   VHS_HostServeur3        402   0 (50)     51    83      85 (255)       341     357   361 (40)
//   (Host is a short text of capacity 31, PortTcp 16-bit, Ident 32-bit.)
//
//   client layout            size  GenreProcess GenreProduit Host      version
//   VHC_HostClientOldVM       53    0 (1 byte)   -            1 (31)    37
//   VHC_HostClientAvant2012   305   0            -            1 (31)    289
//   VHC_HostClientAvant2013   306   0            1 (written,  2 (31)    290
//                                                 not read)
//
// XML layout (VHS_HostServeur, VHC_HostClient): a UTF-8 document whose
// element "Root" holds one child element per value: "GenreProcess",
// "GenreProduit" (enumeration names), "NumeroVersion" (one per component),
// "StrVersion", "PaysDistribution"; then for a server "NomFichier", "Host",
// "PortTcp", "IdentServeurDonnees", "IdentifiantBase"; for a client "Host",
// "AdresseIpLocale" (one per address, the decimal 32-bit value in network
// order) and "Options" (";" then each option's name and ";": "MAJ").
//
// Recognition: more than 2 bytes starting with "<?" is XML, else the size
// picks the binary layout. Descriptors arrive before any login: a buffer
// above 102,400 bytes is refused before parsing, XML goes through the XML
// layer (no network, no entity expansion), more than 255 version components
// or 64 local addresses are refused, and every text read is cut to its
// capacity. Deserialiser never raises.
//
// Threads: one descriptor on one thread; the display version of a binary
// server read asks the application information of the extension dictionary.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TNoeudXml;
enum class TypePaysDistribution : uint8_t;  // database/formats/NetDatabaseFormatter.h

enum class TypeGenreProcess : uint8_t {
  GP_Inconnu, GP_Controleur, GP_Serveur, GP_Client, GP_ServeurHttp, GP_Relais, GP_ServiceWeb
};
enum class TypeVersionHostServeur : uint8_t {
  VHS_HostServeurOldVM1, VHS_HostServeur1, VHS_HostServeurOldVM, VHS_HostServeur2, VHS_HostServeur3, VHS_HostServeur
};
enum class TypeVersionHostClient : uint8_t {
  VHC_HostClientOldVM, VHC_HostClientAvant2012, VHC_HostClientAvant2013, VHC_HostClient
};
enum class TypeOptionLancement : uint8_t { OL_MiseAJour };
using TypeOptionsLancement = TSet<TypeOptionLancement, 0, 0>;

// Limits of what a peer may send.
inline constexpr int32_t TailleMaximaleEnvoiHost = 102400;
inline constexpr int32_t NombreMaximalNumerosVersionHost = 255;
inline constexpr int32_t NombreMaximalAdressesIpHost = 64;

class TEnvoiHost : public TObject {
  KS_CLASSE_DECLAREE(TEnvoiHost, TObject)
 public:
  TypeProduitQuarnSolvane FGenreProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  QString FNomApplication;
  TypeGenreProcess FGenreProcess = TypeGenreProcess::GP_Inconnu;
  TypeVersion FVersion;
  QString FStrVersion;
  TypePaysDistribution FPaysDeDistribution{};  // FRANCE

  // Whether every field is the same (the bytes of any layout are then the
  // same); a field added to a descriptor joins its comparison.
  bool MemeContenu(const TEnvoiHost& AAutre) const;

  // Writes the fields as child elements of ANoeud.
  virtual void EcrireNoeudXml(TNoeudXml& ANoeud) const;
  // Reads them from the children of ANoeud; true when the required ones were
  // all present and valid (present values are kept either way).
  virtual bool LireNoeudXml(const TNoeudXml& ANoeud);

 protected:
  QByteArray SerialiserXml() const;
  bool DeserialiserXml(const QByteArray& ABuffer);
};

class TEnvoiHostServeur : public TEnvoiHost {
  KS_CLASSE_DECLAREE(TEnvoiHostServeur, TEnvoiHost)
 public:
  QString FNomFichier;
  QString FHost;
  uint16_t FPortTCP = 0;
  uint32_t FIdentServeurDonnees = 0;
  QString FIdentifiantBase;

  // The bytes of layout AVersion (empty for a number outside the list).
  void Serialiser(TypeVersionHostServeur AVersion, QByteArray& ABuffer) const;
  // Reads a descriptor of any layout, answered in AVersion; false when the
  // bytes are no server descriptor.
  bool Deserialiser(const QByteArray& ABuffer, TypeVersionHostServeur& AVersion);
  // The layout that answers a client's layout.
  static TypeVersionHostServeur GetVersionDepuisClient(TypeVersionHostClient AVersionClient);
  bool MemeContenu(const TEnvoiHostServeur& AAutre) const;

  void EcrireNoeudXml(TNoeudXml& ANoeud) const override;
  bool LireNoeudXml(const TNoeudXml& ANoeud) override;
};

class TEnvoiHostClient : public TEnvoiHost {
  KS_CLASSE_DECLAREE(TEnvoiHostClient, TEnvoiHost)
 public:
  QString FHost;
  std::vector<uint32_t> FAdressesIpLocales;  // network order
  TypeOptionsLancement FOptions;

  void Serialiser(TypeVersionHostClient AVersion, QByteArray& ABuffer) const;
  bool Deserialiser(const QByteArray& ABuffer, TypeVersionHostClient& AVersion);
  bool MemeContenu(const TEnvoiHostClient& AAutre) const;

  void EcrireNoeudXml(TNoeudXml& ANoeud) const override;
  bool LireNoeudXml(const TNoeudXml& ANoeud) override;
};

}  // namespace ks
