// The peer's side of the minimal stream, for tests and fuzz targets: the
// fingerprints a peer sends (written as SqueletteNetFichier.h states them),
// those of a skeleton, and the rebuilding of a file from the peer's copy and
// a minimal stream.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <QMap>
#include <utility>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/formats/SqueletteNetFichier.h"

namespace ks::essai {

// The fingerprints as a peer writes them (format 1).
inline void EcrireEmpreintes(IFormatter* AFormateur, int32_t ATailleEmpreinte,
                             const std::vector<TypeEmpreinteElementSquelette>& AEmpreintes) {
  AFormateur->EcrireCardinal(1);
  AFormateur->EcrireCardinal(uint32_t(ATailleEmpreinte));
  AFormateur->EcrireCardinal(uint32_t(AEmpreintes.size()));
  for (const TypeEmpreinteElementSquelette& e : AEmpreintes) {
    AFormateur->EcrireString(e.Nom);
    AFormateur->EcrireCardinal(uint32_t(e.Genre));
    AFormateur->EcrireCardinal(uint32_t(e.Empreintes.size()));
    for (const QByteArray& empreinte : e.Empreintes) AFormateur->EcrireOctets(empreinte.constData(), int32_t(empreinte.size()));
  }
}

inline QByteArray OctetsEmpreintes(int32_t ATailleEmpreinte, const std::vector<TypeEmpreinteElementSquelette>& AEmpreintes) {
  TMemoryStream flux;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  EcrireEmpreintes(f.get(), ATailleEmpreinte, AEmpreintes);
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

// What a peer holding the file of ASquelette sends: every element but COMMANDES.
// The fingerprints read from AOctets, and the fingerprint size answered.
inline std::pair<std::vector<TypeEmpreinteElementSquelette>, int32_t> LireEmpreintes(const QByteArray& AOctets) {
  TMemoryStream flux(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  int32_t taille = -1;
  auto empreintes = TUtilitairesSqueletteNetFichier::DeserialiserEmpreintes(f.get(), taille);
  return {std::move(empreintes), taille};
}

inline std::vector<TypeEmpreinteElementSquelette> EmpreintesDe(const TSqueletteNetFichier& ASquelette) {
  std::vector<TypeEmpreinteElementSquelette> reponse;
  for (int32_t i = 0; i < ASquelette.GetNombreElements(); ++i) {
    const TElementSquelette* e = ASquelette.GetElement(i);
    if (e->Genre() == TypeGenreElementSquelette::GES_Commandes) continue;
    TypeEmpreinteElementSquelette empreintes{e->Nom(), e->Genre(), {}};
    for (const TypeInfosDonneesBrute& p : e->InfosDonneesBrute()) empreintes.Empreintes.push_back(p.Empreinte);
    reponse.push_back(std::move(empreintes));
  }
  return reponse;
}

// A minimal stream read back.
struct TypeFluxMinimalLu {
  struct Element {
    QString Nom;
    TypeStatutFluxElementSquelette Statut{};
    int32_t NombreEmpreintesServeur = 0;
    QMap<int32_t, QByteArray> Pieces;  // by number (SFES_PartielClient)
    QByteArray Octets;                 // SFES_CompletServeur
  };
  QByteArray Entete;
  uint32_t NombreElements = 0;
  std::vector<Element> Elements;
  uint32_t Total = 0;
  bool AvecMD5 = false;
  QByteArray MD5;
  bool Fini = false;  // the stream was read to its end, and no further
};

inline QByteArray LireOctetsEssai(TBinaryFormatter& AFormateur, uint32_t ATaille) {
  QByteArray octets(qsizetype(ATaille), Qt::Uninitialized);
  if (ATaille > 0) AFormateur.LireBloc(octets.data(), int32_t(ATaille));
  return octets;
}

// Reads AOctets as a minimal stream (read errors raise).
inline TypeFluxMinimalLu LireFluxMinimal(const QByteArray& AOctets) {
  TMemoryStream flux(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  TBinaryFormatter& f = *formateur;
  TypeFluxMinimalLu lu;
  uint32_t n = 0;
  f.LireCardinal(n);
  lu.Entete = LireOctetsEssai(f, n);
  f.LireCardinal(lu.NombreElements);
  for (uint32_t i = 0; i < lu.NombreElements; ++i) {
    TypeFluxMinimalLu::Element e;
    uint32_t statut = 0;
    f.LireString(e.Nom);
    f.LireCardinal(statut);
    e.Statut = TypeStatutFluxElementSquelette(statut);
    if (e.Statut == TypeStatutFluxElementSquelette::SFES_PartielClient) {
      uint32_t serveur = 0, differentes = 0;
      f.LireCardinal(serveur);
      f.LireCardinal(differentes);
      e.NombreEmpreintesServeur = int32_t(serveur);
      for (uint32_t k = 0; k < differentes; ++k) {
        uint32_t ordre = 0, taille = 0;
        f.LireCardinal(ordre);
        f.LireCardinal(taille);
        e.Pieces.insert(int32_t(ordre), LireOctetsEssai(f, taille));
      }
    } else if (e.Statut == TypeStatutFluxElementSquelette::SFES_CompletServeur) {
      uint32_t taille = 0;
      f.LireCardinal(taille);
      e.Octets = LireOctetsEssai(f, taille);
    }
    lu.Elements.push_back(std::move(e));
  }
  f.LireCardinal(lu.Total);
  f.LireBoolean(lu.AvecMD5);
  if (lu.AvecMD5) lu.MD5 = LireOctetsEssai(f, 16);
  lu.Fini = flux.Restant() == 0;
  return lu;
}

// The file a peer rebuilds from its copy ACopie (skeleton ASquelette, pieces
// of ATaillePiece bytes) and the minimal stream ALu: the header, then each
// element, its own range or what the server sent.
inline QByteArray ReconstituerEssai(const QByteArray& ACopie, const TSqueletteNetFichier& ASquelette,
                                    int32_t ATaillePiece, const TypeFluxMinimalLu& ALu) {
  QByteArray fichier = ALu.Entete;
  for (const TypeFluxMinimalLu::Element& e : ALu.Elements) {
    QByteArray plage;
    for (int32_t i = 0; i < ASquelette.GetNombreElements(); ++i)
      if (ASquelette.GetElement(i)->Nom() == e.Nom)
        plage = ACopie.mid(qsizetype(ASquelette.GetElement(i)->Debut()), qsizetype(ASquelette.GetElement(i)->Taille()));
    switch (e.Statut) {
      case TypeStatutFluxElementSquelette::SFES_CompletClient:
        fichier += plage;
        break;
      case TypeStatutFluxElementSquelette::SFES_PartielClient: {
        QByteArray rebati;
        for (int32_t k = 0; k < e.NombreEmpreintesServeur; ++k)
          rebati += e.Pieces.contains(k) ? e.Pieces[k] : plage.mid(qsizetype(k) * ATaillePiece, ATaillePiece);
        fichier += rebati;
        break;
      }
      case TypeStatutFluxElementSquelette::SFES_CompletServeur:
        fichier += e.Octets;
        break;
      case TypeStatutFluxElementSquelette::SFES_FiltrerServeur:
        break;
    }
  }
  return fichier;
}

}  // namespace ks::essai
