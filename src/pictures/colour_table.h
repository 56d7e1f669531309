#pragma once
// Whether an indexed picture's pixels all name a colour of its table. The toolkit's bitmap reader
// keeps the pixel indices as the file has them, also those past a colour table the file made
// short (its PNG reader mends them, its icon reader gives no indexed pictures); painting such a
// picture reads outside the table. Such a file is damaged data.

#include <QImage>

namespace pictures {

// The first pixel index (in reading order) that lies past the picture's colour table, or -1
// when every one lies inside it, and for a picture that has no colour table.
int FirstIndexPastColourTable(const QImage& image);

}  // namespace pictures
