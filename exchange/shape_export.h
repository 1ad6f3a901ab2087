#pragma once
// The export of book points to a PointZ shapefile ("Экспорт в
// шейп-файл..."): one point per chosen book point with coordinates, Z its
// height (0 when unknown), and after "ID" the fields "Height" N(8,3),
// "Number" C(20) (the display name) and "Kind" C(50) (the kind
// description).

class TExchangeHost;

// The command: the options dialog, the host's ExportSaveDialog for
// shapefiles, then the files. Cancel in either dialog creates nothing. An
// error in making the file or its fields passes on before anything is
// saved; the points gathered until an interruption (Escape) or an error
// are saved, then it passes on.
void ExportPointsToShapeFile(TExchangeHost& Host);
