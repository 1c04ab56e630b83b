// The skin pack: the skin a skinned window draws its controls with, and the
// controls drawn by it. A skin is a folder (the program's is the resource
// folder ":/skin/SKIN_COMMUN", made by the build from a description in the
// source tree): an index, the pictures it names and style-sheet templates.
//
// The pictures are PNG files drawn in the reference colour set "Olive",
// magenta ($FF00FF) where nothing is drawn; loaded, each is an opaque
// TBitmap whose transparent colour is magenta. Masks (shapes: black drawn,
// white not) are pictures whose name holds "mask"; they are never recoloured.
//
// The index, "index.json", is one JSON object:
//   "images"   [file name, ...]: the pictures. A picture's number is its
//              position, its name the file name without extension; a file
//              name is a bare name in the folder.
//   "objets"   [object, ...]: the skin objects. An object's number (the skin
//              element of a control) is its position.
//   "feuilles" {name: file name, ...}: the style-sheet templates.
// An object, and each of its parts:
//   "nom"        its name ("button", "edit", "Calendar", "QSCalendar", "puce",
//                "tab", "hscrollbar", ...; a part's: "pouce", "barre" ...),
//                unique among the objects (among the object's parts), any case.
//   "image"      its picture's number (a part: its object's when absent).
//   "normal", "survol", "enfonce", "inactif", "focus": [x, y, width, height]
//                in the picture, the looks normal, hot, pressed, disabled and
//                (tabs) active with the focus. Normal is required and not
//                empty, the others may be absent or empty; all have normal's
//                size.
//   "etirement"  "aucun", "horizontal", "vertical" or "deux": the directions
//                in which the part stretches to a larger size (default "aucun").
//   "client"     [x, y, width, height] in a look: its middle; what lies
//                outside it is the fixed border (default: the whole look).
//   "contenu"    [x, y, width, height] in a look: where glyph and caption go
//                (default: the whole look).
//   "masque"     {"image": n, "rect": [x, y, w, h]}: its shape, normal's size.
//   "glyphes"    {"image": n (default the part's), "rect": [x, y, w, h],
//                "nombre": n}: a strip of n glyphs of equal width.
//   "police"     {"nom": text, "hauteur": pixels as TFont::Height,
//                "style": ["gras", "italique", "souligne", "barre"]}.
//   "couleursTexte" {"normal", "survol", "enfonce", "inactif": "#RRGGBB"}.
//   "parties"    [part, ...] (objects only): the pieces of a control (the
//                thumb of a scroll bar, the bar of a gauge...).
// Every rectangle lies inside its picture; client and content inside the
// look. A template is a Qt style sheet in which "@CouleurFoncee@" (any tint
// of TJeuxCouleurs by its field name) stands for that tint of the current
// colour set ("#rrggbb"). The style (StyleSkin.h) draws the elements of the
// controls it skins, so a sheet only gives colours (color, selection-color,
// selection-background-color, alternate-background-color, gridline-color);
// only tool tips and labels, which the style leaves alone, may be drawn by a
// sheet (any property).
//
// Loading is all or nothing: an index that does not parse, an entry out of
// its kind, a missing or unreadable picture, a rectangle outside its picture
// or a template out of these rules fails with EChargementSkin, whose message
// names the file and the entry, and the skin stays as it was.
//
// Threads: the interface thread. Ownership: a skin owns its pictures; a
// control drawn by the pack keeps its skin data without owning it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TBitmap;
class TListeObjets;
struct TJeuxCouleurs;

class EChargementSkin : public Exception {
  KS_CLASSE_DECLAREE(EChargementSkin, Exception)
 public:
  using Exception::Exception;
};

enum class TypeEtirementSkin : uint8_t { esAucun, esHorizontal, esVertical, esDeux };
enum class TypeEtatSkin : uint8_t { etNormal, etSurvol, etEnfonce, etInactif };

// One skin object or one of its parts.
struct TPartieSkin {
  QString Nom;
  int Image = -1;
  QRect Normal, Survol, Enfonce, Inactif, Focus;
  TypeEtirementSkin Etirement = TypeEtirementSkin::esAucun;
  QRect Client;   // in a look
  QRect Contenu;  // in a look
  int ImageMasque = -1;
  QRect Masque;
  int ImageGlyphes = -1;
  QRect Glyphes;
  int NombreGlyphes = 0;
  bool AvecPolice = false;
  TFont Police;  // name, height and style; its colour is not used
  TColor CouleursTexte[4] = {clBlack, clBlack, clBlack, clBlack};  // by TypeEtatSkin

  // The look of AEtat: hot falls back to normal, pressed to hot; disabled
  // has no fallback (empty when the skin gives none).
  QRect RectangleEtat(TypeEtatSkin AEtat) const;
  TColor CouleurTexte(TypeEtatSkin AEtat) const { return CouleursTexte[int(AEtat)]; }
  bool EtireHorizontalement() const {
    return Etirement == TypeEtirementSkin::esHorizontal || Etirement == TypeEtirementSkin::esDeux;
  }
  bool EtireVerticalement() const {
    return Etirement == TypeEtirementSkin::esVertical || Etirement == TypeEtirementSkin::esDeux;
  }

  friend bool operator==(const TPartieSkin&, const TPartieSkin&) = default;
};

struct TObjetSkin : TPartieSkin {
  std::vector<TPartieSkin> Parties;

  // The part named ANom (any case); nil when there is none.
  const TPartieSkin* Partie(const QString& ANom) const;

  friend bool operator==(const TObjetSkin&, const TObjetSkin&) = default;
};

// The index of a skin as read (above).
struct TIndexSkin {
  QStringList Images;  // file names
  std::vector<TObjetSkin> Objets;
  std::vector<std::pair<QString, QString>> Feuilles;  // name, file name

  // Reads the bytes of AFichier; EChargementSkin naming AFichier and the
  // entry when they are not an index.
  static TIndexSkin Lire(const QByteArray& AOctets, const QString& AFichier);
  // EChargementSkin when a rectangle leaves its picture (ATailles: the
  // pictures' sizes by number).
  void VerifierRectangles(const QList<QSize>& ATailles, const QString& AFichier) const;
  // The index as JSON, which Lire reads back the same.
  QByteArray EnJson() const;

  friend bool operator==(const TIndexSkin&, const TIndexSkin&) = default;
};

// EChargementSkin when AModele breaks the rules of templates (above); AFichier
// and AEntree name it in the message.
void VerifierModeleFeuille(const QString& AModele, const QString& AFichier, const QString& AEntree);
// AModele with each "@<tint>@" replaced by that tint of AJeu as "#rrggbb".
QString RemplirModeleFeuille(const QString& AModele, const TJeuxCouleurs& AJeu);

class TSkinPack : public TObject {
  KS_CLASSE_DECLAREE(TSkinPack, TObject)
 public:
  // ":/skin/SKIN_COMMUN", the program's skin.
  static QString DossierSkinCommun();

  TSkinPack();
  ~TSkinPack() override;
  TSkinPack(const TSkinPack&) = delete;
  TSkinPack& operator=(const TSkinPack&) = delete;

  // Reads the skin of ADossier in place of this one (all or nothing, above).
  void Charger(const QString& ADossier);
  // No picture and no object (before a load).
  bool EstVide() const;

  // The pictures (TBitmap, owned), by number, and their names beside them.
  TListeObjets& Images() { return *FImages; }
  const QStringList& NomsImages() const { return FNomsImages; }
  // The picture of ANumero; nil outside the list.
  TBitmap* Image(int ANumero) const;

  int NombreObjets() const { return int(FIndex.Objets.size()); }
  // nil outside the list.
  const TObjetSkin* Objet(int ANumero) const;
  // The number of the object named ANom (any case), or -1.
  int IndexObjet(const QString& ANom) const;
  const TObjetSkin* ChercherObjet(const QString& ANom) const { return Objet(IndexObjet(ANom)); }

  // The template named ANom (any case); empty when there is none.
  QString ModeleFeuille(const QString& ANom) const;
  QStringList NomsFeuilles() const;

 private:
  TIndexSkin FIndex;
  std::unique_ptr<TListeObjets> FImages;
  QStringList FNomsImages;
  std::vector<QString> FModelesFeuilles;  // by position in FIndex.Feuilles
};

// The kinds of control the skin pack draws.
enum class TypeGenreControleSkinPack : uint8_t {
  gcsControle,           // windowed controls (buttons, panels, scroll bars, gauges...)
  gcsControleGraphique,  // controls drawn on their parent
  gcsEdition,            // edits
  gcsClasseur,           // page controls
  gcsVueListe,           // list views
};

// What a widget class drawn by the skin pack holds besides its widget: its
// skin data (not owned), the name of its skin object and that object's
// number, looked up once per skin.
class TControleSkinPack {
 public:
  TControleSkinPack(TypeGenreControleSkinPack AGenre, const QString& ASkinDataName)
      : FGenre(AGenre), FSkinDataName(ASkinDataName) {}
  virtual ~TControleSkinPack() = default;

  TypeGenreControleSkinPack GenreControleSkinPack() const { return FGenre; }
  TSkinPack* SkinData() const { return FSkinData; }
  // Takes ASkinData; a different skin is read again (its object looked up
  // anew at the next use), and SurChangementSkin tells the control.
  void SetSkinData(TSkinPack* ASkinData);
  const QString& SkinDataName() const { return FSkinDataName; }
  void SetSkinDataName(const QString& ANom);
  // The number of the control's object in its skin; -1 before it is looked
  // up or when the skin has none.
  int SkinIndex() const { return FSkinIndex; }
  void SetSkinIndex(int AIndex) { FSkinIndex = AIndex; }
  // The control's object (looked up by name once); nil without skin or object.
  const TObjetSkin* ObjetSkin();

 protected:
  // The skin changed: repaint (nothing here).
  virtual void SurChangementSkin() {}

 private:
  TypeGenreControleSkinPack FGenre;
  TSkinPack* FSkinData = nullptr;
  QString FSkinDataName;
  int FSkinIndex = -1;
};

}  // namespace ks
